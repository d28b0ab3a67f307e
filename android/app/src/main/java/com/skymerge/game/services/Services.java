package com.skymerge.game.services;

/**
 * The one place that decides which services the app uses.
 *
 * <p>A release build plugs in here: write a class that implements
 * {@link HostServices} over the ad network's SDK (rewarded videos: send
 * {@link GameChannel#AD_LOADED} when one is ready and {@link GameChannel#REWARDED}
 * at its reward point) and over the store's billing library (report through the
 * {@link PurchaseListener}), add both libraries to android/app/build.gradle, and
 * return that class below when {@code development} is false. Nothing else in the
 * app or the game changes.
 */
public final class Services {
    private Services() {}

    public static HostServices create(
            boolean development, Scheduler scheduler, GameChannel game, PurchaseListener store, Haptics haptics) {
        if (!development) {
            throw new IllegalStateException(
                    "no release services: plug the ad SDK and the billing library in at Services.create");
        }
        return new DevelopmentServices(scheduler, game, store, haptics);
    }
}
