package com.skymerge.game;

import java.util.concurrent.atomic.AtomicInteger;

/** The host activity as the game's native library sees it, with knobs for the test. */
public class GameActivity {
    static {
        System.load(System.getProperty("skymerge.library"));
    }

    public static native void callC(String message);

    public static volatile boolean adReady;
    public static volatile boolean throwOnReady;
    public static volatile boolean throwOnShow;
    public static volatile Thread lastCaller;
    public static final AtomicInteger shows = new AtomicInteger();
    public static final AtomicInteger readyChecks = new AtomicInteger();

    public static void showRewardVideoAd() {
        shows.incrementAndGet();
        lastCaller = Thread.currentThread();
        if (throwOnShow) throw new IllegalStateException("the ad service is gone");
    }

    public static boolean isAdReady() {
        readyChecks.incrementAndGet();
        lastCaller = Thread.currentThread();
        if (throwOnReady) throw new IllegalStateException("the ad service is gone");
        return adReady;
    }
}
