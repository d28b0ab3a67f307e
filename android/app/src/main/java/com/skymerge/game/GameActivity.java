package com.skymerge.game;

import android.os.Build;
import android.os.Bundle;
import android.os.Handler;
import android.os.Looper;
import android.os.VibrationEffect;
import android.os.Vibrator;
import android.view.View;
import android.view.WindowInsets;

import com.skymerge.game.services.HostServices;
import com.skymerge.game.services.PurchaseListener;
import com.skymerge.game.services.Services;

import org.libsdl.app.SDLActivity;

import java.util.List;

/**
 * The app: SDL's activity (window, GL surface, touch, audio, the back key as
 * SDLK_AC_BACK, pause and resume) running the game's native library, plus what
 * the game's platform bridge asks of the host. The game calls the two static
 * methods below through JNI and answers through {@link #callC}; the logic
 * behind them is in com.skymerge.game.services (plain Java, tested on the JVM).
 */
public class GameActivity extends SDLActivity {
    private static volatile HostServices services;
    private static final Handler ui = new Handler(Looper.getMainLooper());

    /** The game's messages from the host: "onAdLoaded", "onRewarded". */
    public static native void callC(String message);

    /** The safe area's edges in window pixels, whenever they change. */
    static native void nativeSetSafeArea(int left, int top, int right, int bottom);

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "skymerge"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        final Vibrator vibrator = (Vibrator) getSystemService(VIBRATOR_SERVICE);
        services = Services.create(BuildConfig.DEBUG, (millis, work) -> ui.postDelayed(work, millis),
                GameActivity::callC, new StoreLog(), millis -> buzz(vibrator, millis));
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

    // Purchases have no way into the game's bridge from Java yet (see docs/android.md):
    // the development store's results are logged.
    private static final class StoreLog implements PurchaseListener {
        @Override
        public void onProducts(List<String> known) {
            android.util.Log.i("skymerge", "store: products " + known);
        }

        @Override
        public void onPurchased(String productId, String orderId) {
            android.util.Log.i("skymerge", "store: purchased " + productId + " as " + orderId);
        }

        @Override
        public void onPurchaseFailed(String productId, int errorCode) {
            android.util.Log.w("skymerge", "store: " + productId + " failed (" + errorCode + ")");
        }
    }
}
