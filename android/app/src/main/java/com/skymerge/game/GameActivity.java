package com.skymerge.game;

import android.os.Build;
import android.os.Bundle;
import android.os.Handler;
import android.os.Looper;
import android.os.VibrationEffect;
import android.os.Vibrator;
import android.view.View;
import android.view.WindowInsets;

import com.skymerge.game.services.GameStore;
import com.skymerge.game.services.HostServices;
import com.skymerge.game.services.Services;

import org.libsdl.app.SDLActivity;

/**
 * The app: SDL's activity (window, GL surface, touch, audio, the back key as
 * SDLK_AC_BACK, pause and resume) running the game's native library, plus what
 * the game's platform bridge asks of the host. SDLActivity loads the libraries
 * below and calls the game's SDL_main on its own thread. The game calls the
 * static methods below through JNI (videos, the store, vibration) and hears
 * back through {@link #callC} and the store's natives; the logic behind them is
 * in com.skymerge.game.services (plain Java, tested on the JVM).
 */
public class GameActivity extends SDLActivity {
    private static volatile HostServices services;
    private static final Handler ui = new Handler(Looper.getMainLooper());
    private static final GameStore store =
            new GameStore((millis, work) -> ui.postDelayed(work, millis), new GameStore.Natives() {
                @Override
                public void productsArrived(String[] known) {
                    nativeProductsArrived(known);
                }

                @Override
                public void purchased(String productId, String orderId) {
                    nativePurchased(productId, orderId);
                }

                @Override
                public void purchaseFailed(String productId, int errorCode) {
                    nativePurchaseFailed(productId, errorCode);
                }
            });

    /** The game's messages from the host: "onAdLoaded", "onRewarded". */
    public static native void callC(String message);

    /** The safe area's edges in window pixels, whenever they change. */
    static native void nativeSetSafeArea(int left, int top, int right, int bottom);

    /** The store's answers, registered by the game's JNI_OnLoad. */
    static native void nativeProductsArrived(String[] known);

    static native void nativePurchased(String productId, String orderId);

    static native void nativePurchaseFailed(String productId, int errorCode);

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "skymerge"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        final Vibrator vibrator = (Vibrator) getSystemService(VIBRATOR_SERVICE);
        services = Services.create(BuildConfig.DEBUG, (millis, work) -> ui.postDelayed(work, millis),
                GameActivity::callC, store, millis -> buzz(vibrator, millis));
        store.attach(services);
        services.loadRewardedVideo();
        View content = getWindow().getDecorView();
        content.setOnApplyWindowInsetsListener((view, insets) -> {
            reportSafeArea(insets);
            return view.onApplyWindowInsets(insets);
        });
    }

    // Called by the game (any thread): showRewardVideoAd "()V", isAdReady "()Z".
    public static void showRewardVideoAd() {
        ui.post(() -> {
            HostServices s = services;
            if (s == null) return;
            s.showRewardedVideo();
            s.loadRewardedVideo();
        });
    }

    public static boolean isAdReady() {
        HostServices s = services;
        return s != null && s.isRewardedVideoReady();
    }

    // Called by the game (its thread): requestProducts "([Ljava/lang/String;)V",
    // pay "(Ljava/lang/String;)V", vibrate "(I)V".
    public static void requestProducts(String[] productIds) {
        store.requestProducts(productIds);
    }

    public static void pay(String productId) {
        store.pay(productId);
    }

    public static void vibrate(final int millis) {
        ui.post(() -> {
            HostServices s = services;
            if (s != null) s.vibrate(millis);
        });
    }

    @Override
    protected void onDestroy() {
        store.attach(null);
        services = null;
        super.onDestroy();
    }

    private static void reportSafeArea(WindowInsets insets) {
        if (Build.VERSION.SDK_INT >= 28 && insets.getDisplayCutout() != null) {
            android.view.DisplayCutout cut = insets.getDisplayCutout();
            nativeSetSafeArea(Math.max(cut.getSafeInsetLeft(), insets.getSystemWindowInsetLeft()),
                    Math.max(cut.getSafeInsetTop(), insets.getSystemWindowInsetTop()),
                    Math.max(cut.getSafeInsetRight(), insets.getSystemWindowInsetRight()),
                    Math.max(cut.getSafeInsetBottom(), insets.getSystemWindowInsetBottom()));
        } else {
            nativeSetSafeArea(insets.getSystemWindowInsetLeft(), insets.getSystemWindowInsetTop(),
                    insets.getSystemWindowInsetRight(), insets.getSystemWindowInsetBottom());
        }
    }

    private static void buzz(Vibrator vibrator, int millis) {
        if (vibrator == null || !vibrator.hasVibrator()) return;
        if (Build.VERSION.SDK_INT >= 26) {
            vibrator.vibrate(VibrationEffect.createOneShot(millis, VibrationEffect.DEFAULT_AMPLITUDE));
        } else {
            vibrator.vibrate(millis);
        }
    }
}
