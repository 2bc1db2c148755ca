package android.content;

import java.io.File;

/** Stand-in: the app's package name and cache folder. */
public abstract class Context {
    public abstract String getPackageName();

    public abstract File getCacheDir();
}
