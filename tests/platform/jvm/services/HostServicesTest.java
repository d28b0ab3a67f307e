import com.skymerge.game.services.DevelopmentServices;
import com.skymerge.game.services.GameChannel;
import com.skymerge.game.services.GameStore;
import com.skymerge.game.services.HostServices;
import com.skymerge.game.services.PurchaseListener;
import com.skymerge.game.services.Scheduler;
import com.skymerge.game.services.Services;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.PriorityQueue;

/**
 * The app's development services (android/app/src/main/java/.../services) on
 * the JVM, on a clock the test moves: what the game hears through callC and
 * what the store reports. Prints "N passed, M failed".
 */
public final class HostServicesTest {
    /** Runs scheduled work when the test advances time, in time order. */
    static final class ManualClock implements Scheduler {
        private static final class Job {
            final long at;
            final long order;
            final Runnable work;

            Job(long at, long order, Runnable work) {
                this.at = at;
                this.order = order;
                this.work = work;
            }
        }

        private final PriorityQueue<Job> jobs =
                new PriorityQueue<>((a, b) -> a.at != b.at ? Long.compare(a.at, b.at) : Long.compare(a.order, b.order));
        private long now;
        private long added;

        @Override
        public void after(long millis, Runnable work) {
            jobs.add(new Job(now + millis, added++, work));
        }

        void advance(long millis) {
            long until = now + millis;
            while (!jobs.isEmpty() && jobs.peek().at <= until) {
                Job job = jobs.poll();
                now = job.at;
                job.work.run();
            }
            now = until;
        }
    }

    static final class Recorder implements GameChannel, PurchaseListener {
        final List<String> heard = new ArrayList<>();

        @Override
        public void send(String message) {
            heard.add(message);
        }

        @Override
        public void onProducts(List<String> known) {
            heard.add("products " + known);
        }

        @Override
        public void onPurchased(String productId, String orderId) {
            heard.add("purchased " + productId + " " + orderId);
        }

        @Override
        public void onPurchaseFailed(String productId, int errorCode) {
            heard.add("failed " + productId + " " + errorCode);
        }
    }

    private static int passed;
    private static int failed;

    static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
    }

    /** What the activity's natives would hand the game. */
    static final class NativeRecorder implements GameStore.Natives {
        final List<String> heard = new ArrayList<>();

        @Override
        public void productsArrived(String[] known) {
            heard.add("products " + (known == null ? "null" : Arrays.asList(known)));
        }

        @Override
        public void purchased(String productId, String orderId) {
            heard.add("purchased " + productId + " " + orderId);
        }

        @Override
        public void purchaseFailed(String productId, int errorCode) {
            heard.add("failed " + productId + " " + errorCode);
        }
    }

    /** The game's store requests through GameStore to the services and back to the natives. */
    static void store(ManualClock clock) {
        NativeRecorder game = new NativeRecorder();
        GameStore store = new GameStore(clock, game);
        HostServices s = Services.create(true, clock, new Recorder(), store, millis -> {});

        // Before the activity has its services: every request fails at once, none is kept.
        store.pay("star_60");
        store.requestProducts(new String[] {"star_60"});
        clock.advance(0);
        check(game.heard.equals(Arrays.asList("failed star_60 " + GameStore.NOT_READY, "failed  " + GameStore.NOT_READY)),
                "requests without services: " + game.heard);

        // With them: the list, then a completed and an unknown payment, on the scheduler's thread.
        game.heard.clear();
        store.attach(s);
        String[] asked = {"star_60", "star_300"};
        store.requestProducts(asked);
        asked[0] = "changed later";  // the request took its own copy
        check(game.heard.isEmpty(), "nothing runs on the game's thread: " + game.heard);
        clock.advance(DevelopmentServices.REQUEST_MILLIS);
        store.pay("star_300");
        store.pay("nothing");
        clock.advance(DevelopmentServices.PAY_MILLIS);
        check(game.heard.size() == 3, "products and two payments: " + game.heard);
        check(game.heard.get(0).equals("products [star_60, star_300]"), game.heard.get(0));
        check(game.heard.get(1).startsWith("purchased star_300 DEV-"), game.heard.get(1));
        check(game.heard.get(2).equals("failed nothing " + DevelopmentServices.UNKNOWN_PRODUCT), game.heard.get(2));

        // A null list asks for nothing; after the activity has gone, requests fail again.
        game.heard.clear();
        store.requestProducts(null);
        clock.advance(DevelopmentServices.REQUEST_MILLIS);
        check(game.heard.equals(Arrays.asList("products []")), "a null list: " + game.heard);
        game.heard.clear();
        store.attach(null);
        store.pay("star_60");
        clock.advance(DevelopmentServices.PAY_MILLIS);
        check(game.heard.equals(Arrays.asList("failed star_60 " + GameStore.NOT_READY)), "after leaving: " + game.heard);
    }

    public static void main(String[] args) {
        ManualClock clock = new ManualClock();
        Recorder game = new Recorder();
        List<Integer> buzzes = new ArrayList<>();
        HostServices s = Services.create(true, clock, game, game, buzzes::add);

        // A video: loads after a second, is consumed by showing it, rewards at its end.
        s.showRewardedVideo();
        clock.advance(10_000);
        check(game.heard.isEmpty(), "showing without a loaded video does nothing: " + game.heard);
        s.loadRewardedVideo();
        s.loadRewardedVideo();
        clock.advance(DevelopmentServices.LOAD_MILLIS - 1);
        check(!s.isRewardedVideoReady(), "not ready before the load time");
        clock.advance(1);
        check(s.isRewardedVideoReady(), "ready after the load time");
        check(game.heard.equals(Arrays.asList(GameChannel.AD_LOADED)), "one load reported: " + game.heard);
        s.showRewardedVideo();
        check(!s.isRewardedVideoReady(), "showing consumes the video");
        s.loadRewardedVideo();  // ignored while it plays
        clock.advance(DevelopmentServices.VIDEO_MILLIS);
        check(game.heard.equals(Arrays.asList(GameChannel.AD_LOADED, GameChannel.REWARDED)),
                "the reward point reached once: " + game.heard);

        // The store: known products complete with distinct orders, unknown ones fail.
        game.heard.clear();
        s.requestProducts(Arrays.asList("star_60", "star_300"));
        clock.advance(DevelopmentServices.REQUEST_MILLIS);
        s.pay("star_60");
        s.pay("star_60");
        s.pay("nothing");
        clock.advance(DevelopmentServices.PAY_MILLIS);
        check(game.heard.size() == 4, "products and three payments: " + game.heard);
        check(game.heard.get(0).equals("products [star_60, star_300]"), game.heard.get(0));
        String first = game.heard.get(1);
        String second = game.heard.get(2);
        check(first.startsWith("purchased star_60 DEV-") && second.startsWith("purchased star_60 DEV-")
                        && !first.equals(second),
                "two orders with their own ids: " + first + " / " + second);
        check(game.heard.get(3).equals("failed nothing " + DevelopmentServices.UNKNOWN_PRODUCT), game.heard.get(3));

        // Vibration is clamped to a short buzz.
        s.vibrate(0);
        s.vibrate(40);
        s.vibrate(10_000);
        check(buzzes.equals(Arrays.asList(1, 40, 500)), "buzzes: " + buzzes);

        store(clock);

        // A release build without real services is refused loudly, never faked.
        boolean refused = false;
        try {
            Services.create(false, clock, game, game, buzzes::add);
        } catch (IllegalStateException e) {
            refused = true;
        }
        check(refused, "release services must be plugged in");

        System.out.println("HostServicesTest: " + passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
