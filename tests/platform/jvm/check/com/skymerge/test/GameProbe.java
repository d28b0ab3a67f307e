package com.skymerge.test;

/** The game side of the test, in the native library (GameProbe.cpp). */
public final class GameProbe {
    private GameProbe() {}

    /** A fresh game thread state: empty scene, the bus heard, log lines kept. */
    public static native void boot();
    /** Steps frames on the calling thread, which plays the game thread. */
    public static native void step(int frames);
    public static native boolean playAd(int source);
    public static native int adState();
    /** The bus events heard since boot, as "id,id,...". */
    public static native String heard();
    /** The log lines since boot, one per line. */
    public static native String logs();
    /** Registers the products the game sells and starts buying one, as the star store does. */
    public static native void buy(String productId, String[] sold);
    /** Asks GameActivity.isAdReady() from a thread the JVM did not start. */
    public static native boolean readyFromNativeThread();
}
