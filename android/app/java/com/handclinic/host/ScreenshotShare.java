package com.handclinic.host;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.ClipData;
import android.content.Intent;
import android.net.Uri;
import android.util.Log;

import androidx.core.content.FileProvider;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * The Android side of the share operation: opens the system share sheet for
 * a PNG screenshot. The receiving app gets a content URI from the app's own
 * file provider with a read grant, never a file path: current Android refuses
 * file URIs across apps, and the provider escapes the name, so "#", "?" or
 * spaces in it cannot break the URI.
 *
 * <p>The picture is first copied into the one cache folder the provider
 * exposes, so the provider never needs to reach the app's other files (the
 * settings, the profile). Only real PNG files are shared.
 */
public final class ScreenshotShare {
    /** The provider's authority is the application id followed by this. */
    public static final String AUTHORITY_SUFFIX = ".handclinic.share";
    /** The cache sub-folder of res/xml/handclinic_share_paths.xml. */
    public static final String SHARED_FOLDER = "handclinic-share";
    static final long MAX_BYTES = 32L << 20;
    private static final String TAG = "handclinic";
    private static final byte[] PNG_SIGNATURE = {(byte) 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    private ScreenshotShare() {}

    /**
     * Shares the PNG at {@code path}; the chooser opens on the UI thread. Any
     * thread may call it. False, with a log line, when the path is no readable
     * PNG file, the copy fails, or the provider is not declared as the
     * packaging notes say.
     */
    public static boolean share(final Activity activity, String path) {
        final Uri uri;
        try {
            File copy = copyIntoSharedFolder(activity, new File(path));
            uri = FileProvider.getUriForFile(activity, activity.getPackageName() + AUTHORITY_SUFFIX, copy);
        } catch (IOException | IllegalArgumentException e) {
            Log.w(TAG, "share: " + path + " is not shared: " + e.getMessage());
            return false;
        }
        Intent send = new Intent(Intent.ACTION_SEND);
        send.setType("image/png");
        send.putExtra(Intent.EXTRA_STREAM, uri);
        send.putExtra(Intent.EXTRA_TEXT, "Check out my new design!");
        send.putExtra(Intent.EXTRA_SUBJECT, "VELMORA");
        // The grant reaches the app chosen in the sheet through the clip data.
        send.setClipData(ClipData.newRawUri("", uri));
        send.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
        final Intent chooser = Intent.createChooser(send, "SHARE IMAGE USING:");
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                try {
                    activity.startActivity(chooser);
                } catch (ActivityNotFoundException e) {
                    Log.w(TAG, "share: no app can receive a picture");
                }
            }
        });
        return true;
    }

    /** The copy of {@code source} in the shared folder (the file itself when it is already there). */
    static File copyIntoSharedFolder(Activity activity, File source) throws IOException {
        if (!source.isFile()) throw new IOException("no such file");
        long length = source.length();
        if (length > MAX_BYTES) throw new IOException("larger than " + MAX_BYTES + " bytes");
        if (!isPng(source)) throw new IOException("not a PNG file");
        File folder = new File(activity.getCacheDir(), SHARED_FOLDER);
        if (!folder.isDirectory() && !folder.mkdirs()) throw new IOException("cannot make " + folder);
        String name = source.getName();
        if (!name.toLowerCase(java.util.Locale.ROOT).endsWith(".png")) name += ".png";
        File target = new File(folder, name);
        // Copying a file onto itself would empty it.
        if (target.getCanonicalFile().equals(source.getCanonicalFile())) return target;
        File partial = new File(folder, name + ".part");
        try (InputStream in = new FileInputStream(source); OutputStream out = new FileOutputStream(partial)) {
            byte[] buffer = new byte[64 * 1024];
            long total = 0;
            for (int n; (n = in.read(buffer)) > 0; ) {
                total += n;
                if (total > MAX_BYTES) throw new IOException("grew past " + MAX_BYTES + " bytes while copied");
                out.write(buffer, 0, n);
            }
        } catch (IOException e) {
            partial.delete();
            throw e;
        }
        if (!partial.renameTo(target)) {
            partial.delete();
            throw new IOException("cannot write " + target);
        }
        return target;
    }

    private static boolean isPng(File file) throws IOException {
        byte[] head = new byte[PNG_SIGNATURE.length];
        try (InputStream in = new FileInputStream(file)) {
            int got = 0;
            while (got < head.length) {
                int n = in.read(head, got, head.length - got);
                if (n < 0) return false;
                got += n;
            }
        }
        return java.util.Arrays.equals(head, PNG_SIGNATURE);
    }
}
