package com.skymerge.game.services;

import java.util.List;

/**
 * The platform services the game reaches through its bridge: rewarded videos,
 * the store and vibration. GameActivity holds one (made by {@link Services#create})
 * and forwards the game's calls to it; results go back through the
 * {@link GameChannel} and the {@link PurchaseListener} given at creation.
 *
 * <p>Thread rule: call from one thread (GameActivity uses the UI thread);
 * {@link #isRewardedVideoReady} may be asked from any thread.
 */
public interface HostServices {
    /** Starts loading a video unless one is loaded, loading or playing. */
    void loadRewardedVideo();

    boolean isRewardedVideoReady();

    /** Shows the loaded video; without one nothing happens (as with a real network). */
    void showRewardedVideo();

    void requestProducts(List<String> productIds);

    void pay(String productId);

    /** A short buzz; {@code millis} from 1 to 500. */
    void vibrate(int millis);
}
