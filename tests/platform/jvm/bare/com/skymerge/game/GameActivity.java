package com.skymerge.game;

/** A host activity without the two static methods the game calls. */
public class GameActivity {
    static {
        System.load(System.getProperty("skymerge.library"));
    }

    public static native void callC(String message);
}
