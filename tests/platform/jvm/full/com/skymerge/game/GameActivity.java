package com.skymerge.game;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;

/** The host activity as the game's native library sees it, with knobs for the test. */
public class GameActivity {
    static {
        System.load(System.getProperty("skymerge.library"));
    }

    public static native void callC(String message);

    public static native void nativeProductsArrived(String[] known);

    public static native void nativePurchased(String productId, String orderId);

    public static native void nativePurchaseFailed(String productId, int errorCode);

    /** What the game asked of the store, in order: "products [...]", "pay id". */
    public static final List<String> storeCalls = new ArrayList<>();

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

    public static synchronized void requestProducts(String[] productIds) {
        storeCalls.add("products " + Arrays.asList(productIds));
    }

    public static synchronized void pay(String productId) {
        storeCalls.add("pay " + productId);
    }
}
