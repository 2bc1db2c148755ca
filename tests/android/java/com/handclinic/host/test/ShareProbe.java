package com.handclinic.host.test;

import android.app.Activity;
import android.content.Intent;

import com.handclinic.host.ScreenshotShare;

import java.io.File;
import java.nio.file.Files;
import java.util.Map;

/** Runs the share operation against the stand-in activity and says what it started. */
public final class ShareProbe {
    private ShareProbe() {}

    /**
     * Shares `path` for an app whose cache folder is `cacheDir`. Returns
     * "refused" or the started chooser as lines "key=value", with the shared
     * copy's bytes compared to the source's.
     */
    public static String share(String cacheDir, String path) throws Exception {
        Activity activity = new Activity("com.handclinic.test", new File(cacheDir));
        byte[] before = new File(path).isFile() ? Files.readAllBytes(new File(path).toPath()) : null;
        if (!ScreenshotShare.share(activity, path)) return activity.started.isEmpty() ? "refused" : "refused, yet started";
        StringBuilder out = new StringBuilder();
        out.append("started=").append(activity.started.size()).append(" ui=").append(activity.uiRuns).append('\n');
        Intent chooser = activity.started.get(0);
        out.append("chooser=").append(chooser.action).append('\n');
        out.append("title=").append(chooser.extras.get(Intent.EXTRA_TITLE)).append('\n');
        Intent send = (Intent) chooser.extras.get(Intent.EXTRA_INTENT);
        out.append("action=").append(send.action).append('\n');
        out.append("type=").append(send.type).append('\n');
        out.append("grantRead=").append((send.flags & Intent.FLAG_GRANT_READ_URI_PERMISSION) != 0).append('\n');
        out.append("clip=").append(send.clip == null ? "none" : send.clip.uri.toString()).append('\n');
        for (Map.Entry<String, Object> e : send.extras.entrySet())
            out.append(e.getKey().substring(e.getKey().lastIndexOf('.') + 1)).append('=').append(e.getValue()).append('\n');
        String stream = String.valueOf(send.extras.get(Intent.EXTRA_STREAM));
        String name = stream.substring(stream.lastIndexOf('/') + 1);
        File copy = new File(new File(cacheDir, ScreenshotShare.SHARED_FOLDER),
                java.net.URLDecoder.decode(name.replace("+", "%2B"), "UTF-8"));
        boolean same = copy.isFile() && before != null && java.util.Arrays.equals(before, Files.readAllBytes(copy.toPath()));
        out.append("copySame=").append(same).append('\n');
        return out.toString();
    }
}
