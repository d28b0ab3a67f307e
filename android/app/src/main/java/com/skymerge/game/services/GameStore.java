package com.skymerge.game.services;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The store between the game's native library and the services: the game's
 * requests (from its own thread) run on the scheduler's thread, and what the
 * services' store reports goes back to the game through {@link Natives}, the
 * activity's native methods.
 *
 * <p>A request made while no services are attached (before the activity has
 * made them, or after it has gone) fails at once with {@link #NOT_READY}, so
 * the game never waits for an answer that cannot come.
 */
public final class GameStore implements PurchaseListener {
    /** The error code of a purchase asked for while no store was there. */
    public static final int NOT_READY = 6;

    /** The game's side: GameActivity's natives (see HostActivity.h in the game). */
    public interface Natives {
        void productsArrived(String[] known);

        void purchased(String productId, String orderId);

        void purchaseFailed(String productId, int errorCode);
    }

    private final Scheduler thread;
    private final Natives game;
    private volatile HostServices services;

    public GameStore(Scheduler thread, Natives game) {
        this.thread = thread;
        this.game = game;
    }

    /** The services to buy through, or null when they are gone. */
    public void attach(HostServices services) {
        this.services = services;
    }

    /** Any thread. A null list asks for no products. */
    public void requestProducts(String[] productIds) {
        final List<String> ids = productIds == null ? new ArrayList<>() : new ArrayList<>(Arrays.asList(productIds));
        thread.after(0, () -> {
            HostServices s = services;
            if (s == null) {
                game.purchaseFailed("", NOT_READY);
                return;
            }
            s.requestProducts(ids);
        });
    }

    /** Any thread. */
    public void pay(final String productId) {
        thread.after(0, () -> {
            HostServices s = services;
            if (s == null) {
                game.purchaseFailed(productId, NOT_READY);
                return;
            }
            s.pay(productId);
        });
    }

    @Override
    public void onProducts(List<String> known) {
        game.productsArrived(known == null ? null : known.toArray(new String[0]));
    }

    @Override
    public void onPurchased(String productId, String orderId) {
        game.purchased(productId, orderId);
    }

    @Override
    public void onPurchaseFailed(String productId, int errorCode) {
        game.purchaseFailed(productId, errorCode);
    }
}
