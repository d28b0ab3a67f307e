import java.io.File;
import java.lang.reflect.InvocationTargetException;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * Loads the app's classes through a child class loader, as Android does (the
 * system class loader cannot see them), and runs one check of the JNI glue.
 * Usage: JniGlueTest full|bare|wrongsig ACTIVITY_CLASSES CHECK_CLASSES
 */
public final class JniGlueTest {
    public static void main(String[] args) throws Exception {
        String variant = args[0];
        URL[] urls = {new File(args[1]).toURI().toURL(), new File(args[2]).toURI().toURL()};
        try (URLClassLoader app = new URLClassLoader(urls, ClassLoader.getSystemClassLoader())) {
            if (variant.equals("wrongsig")) {
                wrongSignature(app);
            } else {
                Class<?> check = Class.forName("com.skymerge.test.GlueCheck", true, app);
                try {
                    check.getMethod("run", String.class).invoke(null, variant);
                } catch (InvocationTargetException e) {
                    fail(e.getCause());
                }
            }
        }
        System.out.println("JniGlueTest " + variant + ": 1 passed, 0 failed");
    }

    // A callC declared with another signature must stop the library at load, not at the first message.
    static void wrongSignature(ClassLoader app) throws ClassNotFoundException {
        try {
            Class.forName("com.skymerge.game.GameActivity", true, app);
        } catch (UnsatisfiedLinkError e) {
            return;
        }
        fail(new AssertionError("the library loaded although callC has the wrong signature"));
    }

    static void fail(Throwable t) {
        t.printStackTrace();
        System.out.println("JniGlueTest: 0 passed, 1 failed");
        System.exit(1);
    }
}
