package android.app;

import android.content.Context;
import android.content.Intent;

import java.io.File;
import java.util.ArrayList;
import java.util.List;

/** Stand-in: an activity whose UI thread runs work at once and which records what it started. */
public class Activity extends Context {
    private final String packageName;
    private final File cacheDir;
    public final List<Intent> started = new ArrayList<>();
    public int uiRuns;

    public Activity(String packageName, File cacheDir) {
        this.packageName = packageName;
        this.cacheDir = cacheDir;
    }

    @Override
    public String getPackageName() {
        return packageName;
    }

    @Override
    public File getCacheDir() {
        return cacheDir;
    }

    public void startActivity(Intent intent) {
        started.add(intent);
    }

    public final void runOnUiThread(Runnable action) {
        uiRuns++;
        action.run();
    }
}
