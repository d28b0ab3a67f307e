package com.skymerge.game.services;

/**
 * Runs work later on one thread of its own choosing (Android: the UI thread's
 * Handler; the JVM tests: a clock they move by hand).
 */
public interface Scheduler {
    void after(long millis, Runnable work);
}
