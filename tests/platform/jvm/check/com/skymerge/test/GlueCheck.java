package com.skymerge.test;

import com.skymerge.game.GameActivity;
import java.util.ArrayList;
import java.util.List;

/**
 * Runs inside the app's class loader, as game code does on Android. Each
 * check throws AssertionError on a mismatch.
 */
public final class GlueCheck {
    private static final int AD_LOADED = 20000;
    private static final int MONEY_BOX_DONE = 8000;
    private static final int UFO_DONE = 9500;
    private static final int MONEY_BOX = 7;
    private static final int UFO = 11;
    private static final int READY = 3;
    private static final int IAP_PAY_COMPLETE = 30000;
    private static final int IAP_PAY_FAILED = 30010;

    private GlueCheck() {}

    public static void run(String variant) throws Exception {
        switch (variant) {
            case "full": full(); break;
            case "bare": bare(); break;
            default: throw new IllegalArgumentException(variant);
        }
    }

    static void expect(boolean ok, String what) {
        if (!ok) throw new AssertionError(what);
    }

    static void expectEquals(Object expected, Object actual, String what) {
        if (!expected.equals(actual)) throw new AssertionError(what + ": expected " + expected + ", got " + actual);
    }

    /** Sends the messages from one Java thread per list, all at once. */
    static void send(String[]... perThread) throws InterruptedException {
        List<Thread> threads = new ArrayList<>();
        for (String[] messages : perThread) {
            Thread t = new Thread(() -> {
                for (String m : messages) GameActivity.callC(m);
            });
            threads.add(t);
            t.start();
        }
        for (Thread t : threads) t.join();
    }

    static void full() throws Exception {
        GameActivity.adReady = false;  // loads the library
        GameProbe.boot();

        send(new String[] {"onAdLoaded", "onAdLoaded", "onAdLoaded"},
             new String[] {"onrewarded", "", "onRewarded ", "ONADLOADED", "onAdLoade"},
             new String[] {"onRewarded", "onRewarded", "onAdLoaded\u00e9", "\u0000onAdLoaded"},
             new String[] {null, "onAdLoaded\u0000"});
        expectEquals("", GameProbe.heard(), "nothing reaches the game before a frame");
        GameProbe.step(2);
        String heard = GameProbe.heard();
        expectEquals(3L, count(heard, AD_LOADED), "loaded videos in " + heard);
        expectEquals(2L, count(heard, 0), "rewards without a source in " + heard);
        expectEquals(5, heard.split(",").length, "events in " + heard);
        expectEquals(0, GameActivity.shows.get(), "videos shown");

        // A ready host video is shown for the money box and its reward arrives.
        GameActivity.adReady = true;
        expect(GameProbe.playAd(MONEY_BOX), "playAD with a ready host");
        expectEquals(1, GameActivity.shows.get(), "videos shown");
        expectEquals(1, GameActivity.readyChecks.get(), "readiness checks");
        send(new String[] {"onRewarded"});
        GameProbe.step(1);
        expect(GameProbe.heard().endsWith("," + MONEY_BOX_DONE), "money box paid: " + GameProbe.heard());

        // Not ready: refused, no video shown.
        GameActivity.adReady = false;
        expect(!GameProbe.playAd(UFO), "playAD without a video");
        expectEquals(1, GameActivity.shows.get(), "videos shown");
        expectEquals(2, GameActivity.readyChecks.get(), "readiness checks");

        // A thread the JVM did not start is attached for the call, and detached when it ends.
        GameActivity.adReady = true;
        Thread before = Thread.currentThread();
        expect(GameProbe.readyFromNativeThread(), "isAdReady from a native thread");
        Thread caller = GameActivity.lastCaller;
        expect(caller != before, "the native thread was its own Java thread");
        caller.join(5000);
        expect(!caller.isAlive(), "the native thread was detached");

        // Java exceptions are cleared: the game goes on, a thrown readiness check reads as false.
        GameActivity.throwOnReady = true;
        expect(!GameProbe.playAd(UFO), "a throwing isAdReady answers false");
        GameActivity.throwOnReady = false;
        GameActivity.throwOnShow = true;
        GameActivity.adReady = true;
        expect(GameProbe.playAd(UFO), "a throwing showRewardVideoAd still counts as shown");
        expectEquals(READY, GameProbe.adState(), "state after the show");
        send(new String[] {"onRewarded"});
        GameProbe.step(1);
        expect(GameProbe.heard().endsWith("," + UFO_DONE), "UFO paid: " + GameProbe.heard());
        String logs = GameProbe.logs();
        expectEquals(1L, logs.lines().filter(l -> l.contains("isAdReady threw")).count(), "told once: " + logs);
        expectEquals(1L, logs.lines().filter(l -> l.contains("showRewardVideoAd threw")).count(), "told once: " + logs);

        store();
    }

    /** Runs `work` on a Java thread of its own, as a store library reports on its thread. */
    static void onStoreThread(Runnable work) throws InterruptedException {
        Thread t = new Thread(work);
        t.start();
        t.join();
    }

    /**
     * The store: the game asks through the static methods from its own thread,
     * the store answers through the natives from another, and the game credits
     * an order once and refuses what it cannot read.
     */
    static void store() throws Exception {
        String[] sold = new String[40];
        for (int i = 0; i < sold.length; ++i) sold[i] = "stars_" + i;
        // Three asks inside one native call each: a leaked reference per product would pile up there.
        for (int round = 0; round < 3; ++round) GameProbe.buy("stars_7", sold);
        expectEquals(3L, GameActivity.storeCalls.stream().filter(c -> c.startsWith("products [stars_0, stars_1,")).count(),
                "product requests: " + GameActivity.storeCalls);
        onStoreThread(() -> GameActivity.nativeProductsArrived(new String[] {"stars_7"}));
        String before = GameProbe.heard();
        GameProbe.step(1);
        expect(GameActivity.storeCalls.contains("pay stars_7"), "paid: " + GameActivity.storeCalls);
        onStoreThread(() -> GameActivity.nativePurchased("stars_7", "GPA.1"));
        onStoreThread(() -> GameActivity.nativePurchased("stars_7", "GPA.1"));
        onStoreThread(() -> GameActivity.nativePurchased(null, null));
        onStoreThread(() -> GameActivity.nativePurchaseFailed("stars_7", 1));
        expectEquals(before, GameProbe.heard(), "nothing reaches the game before a frame");
        GameProbe.step(1);
        String heard = GameProbe.heard().substring(before.length());
        expectEquals("," + IAP_PAY_COMPLETE + "," + IAP_PAY_FAILED + "," + IAP_PAY_FAILED + "," + IAP_PAY_FAILED, heard,
                "credited once, then refused twice and failed once");
        String logs = GameProbe.logs();
        expectEquals(1L, logs.lines().filter(l -> l.contains("credited already")).count(), "told once: " + logs);
        expectEquals(1L, logs.lines().filter(l -> l.contains("no usable order id")).count(), "told once: " + logs);
    }

    static void bare() throws Exception {
        Class.forName("com.skymerge.game.GameActivity");  // loads the library
        GameProbe.boot();
        expect(!GameProbe.playAd(MONEY_BOX), "an unresolved isAdReady answers false");
        expect(!GameProbe.readyFromNativeThread(), "also from a native thread");
        send(new String[] {"onAdLoaded"});
        GameProbe.step(1);
        expectEquals(String.valueOf(AD_LOADED), GameProbe.heard(), "callC works without the static methods");
        // Told of a video, the game asks the host to show it; the missing method does nothing.
        expect(GameProbe.playAd(MONEY_BOX), "a loaded video is shown");
        String logs = GameProbe.logs();
        expect(logs.isEmpty(), "no new complaint per call: " + logs);
    }

    static long count(String heard, int id) {
        if (heard.isEmpty()) return 0;
        return java.util.Arrays.stream(heard.split(",")).filter(s -> s.equals(String.valueOf(id))).count();
    }
}
