package com.skymerge.game;

/** A host activity whose callC takes the wrong argument: the library must refuse to load. */
public class GameActivity {
    static {
        System.load(System.getProperty("skymerge.library"));
    }

    public static native void callC(int message);

    public static void showRewardVideoAd() {}

    public static boolean isAdReady() {
        return false;
    }
}
