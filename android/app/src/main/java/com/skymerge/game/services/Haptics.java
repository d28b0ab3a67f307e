package com.skymerge.game.services;

/** The phone's vibrator (android.os.Vibrator in the activity). */
public interface Haptics {
    void buzz(int millis);
}
