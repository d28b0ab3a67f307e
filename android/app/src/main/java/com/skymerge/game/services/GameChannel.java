package com.skymerge.game.services;

/**
 * The way back into the game: the messages its native library understands,
 * sent through GameActivity.callC. Only these two exist; the game ignores any
 * other text.
 */
public interface GameChannel {
    /** A rewarded video is ready to show. */
    String AD_LOADED = "onAdLoaded";
    /** The player watched the video to its reward point. */
    String REWARDED = "onRewarded";

    /** Any thread. */
    void send(String message);
}
