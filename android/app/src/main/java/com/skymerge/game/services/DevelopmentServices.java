package com.skymerge.game.services;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;

/**
 * Services for development builds, like the desktop's simulated ones: a video
 * loads after {@link #LOAD_MILLIS} and, once shown, reaches its reward point
 * after {@link #VIDEO_MILLIS}; a payment for a known product completes after
 * {@link #PAY_MILLIS} with a new order id ("DEV-&lt;millis&gt;-&lt;n&gt;"), one for an
 * unknown product fails with {@link #UNKNOWN_PRODUCT}. Nothing is charged and
 * no network is used.
 */
public final class DevelopmentServices implements HostServices {
    public static final long LOAD_MILLIS = 1000;
    public static final long VIDEO_MILLIS = 5000;
    public static final long REQUEST_MILLIS = 300;
    public static final long PAY_MILLIS = 1300;
    public static final int UNKNOWN_PRODUCT = 4;

    private final Scheduler scheduler;
    private final GameChannel game;
    private final PurchaseListener store;
    private final Haptics haptics;
    private final List<String> products = new ArrayList<>();
    private final AtomicBoolean loaded = new AtomicBoolean();
    private boolean loading;
    private boolean playing;
    private int orders;

    public DevelopmentServices(Scheduler scheduler, GameChannel game, PurchaseListener store, Haptics haptics) {
        this.scheduler = scheduler;
        this.game = game;
        this.store = store;
        this.haptics = haptics;
    }

    @Override
    public void loadRewardedVideo() {
        if (loaded.get() || loading || playing) return;
        loading = true;
        scheduler.after(LOAD_MILLIS, () -> {
            loading = false;
            loaded.set(true);
            game.send(GameChannel.AD_LOADED);
        });
    }

    @Override
    public boolean isRewardedVideoReady() {
        return loaded.get();
    }

    @Override
    public void showRewardedVideo() {
        if (!loaded.getAndSet(false)) return;
        playing = true;
        scheduler.after(VIDEO_MILLIS, () -> {
            playing = false;
            game.send(GameChannel.REWARDED);
        });
    }

    @Override
    public void requestProducts(List<String> productIds) {
        final List<String> asked = new ArrayList<>(productIds);
        scheduler.after(REQUEST_MILLIS, () -> {
            for (String id : asked)
                if (!products.contains(id)) products.add(id);
            store.onProducts(new ArrayList<>(asked));
        });
    }

    @Override
    public void pay(String productId) {
        scheduler.after(PAY_MILLIS, () -> {
            if (!products.contains(productId)) {
                store.onPurchaseFailed(productId, UNKNOWN_PRODUCT);
                return;
            }
            store.onPurchased(productId, "DEV-" + System.currentTimeMillis() + "-" + (++orders));
        });
    }

    @Override
    public void vibrate(int millis) {
        haptics.buzz(Math.max(1, Math.min(500, millis)));
    }
}
