package com.handclinic.host;

import java.util.concurrent.Executor;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.ThreadFactory;

/**
 * The smallest host that keeps the game whole: every request that expects an
 * answer gets exactly one, sent from a worker thread as an ad or shop SDK
 * would. Rewarded videos succeed, the channel configuration is the default,
 * no custom pictures, no privacy text, no shortcuts. Everything else does
 * nothing but pass {@link #onCall}.
 *
 * <p>An app extends it and overrides what it really does (an ad network's
 * rewarded video answers {@link #reward} or {@link #noReward} from its own
 * callbacks). It uses no Android class, so it runs in any Java VM.
 */
public class ReferenceHost implements HostOperations {
    private final Executor answers;

    /** Answers from one daemon worker thread. */
    public ReferenceHost() {
        this(newWorker());
    }

    /** Answers from the given executor (tests pass a direct one). */
    public ReferenceHost(Executor answers) {
        this.answers = answers;
    }

    /** Every operation passes here first, with its own name; a place to log. */
    protected void onCall(String operation, String argument) {}

    /** Sends one answer to the game from the answer executor. */
    protected void answer(final String callback, final String payload) {
        answers.execute(new Runnable() {
            @Override
            public void run() {
                if (!HostAnswers.send(callback, payload))
                    System.err.println("handclinic host: the game refused the answer " + callback);
            }
        });
    }

    /** The reward of a rewarded video is earned. */
    protected void reward(String tag) {
        answer("callMsg", tag.isEmpty() ? "reward" : tag);
    }

    /** The rewarded video failed or was closed early. */
    protected void noReward(String why) {
        answer("callFail", why);
    }

    @Override public void ADShowNative(String placement) { onCall("ADShowNative", placement); }
    @Override public void TestADShowNative(String placement) { onCall("TestADShowNative", placement); }
    @Override public void TestADInterstitial(String unused) { onCall("TestADInterstitial", unused); }
    @Override public void showIconNavtive(String range) { onCall("showIconNavtive", range); }

    @Override public void ADShowVideo(String tag) { video("ADShowVideo", tag); }
    @Override public void TestADShowVideo(String tag) { video("TestADShowVideo", tag); }

    @Override public void reportAdShow(String adId) { onCall("reportAdShow", adId); }
    @Override public void reportAdClick(String adId) { onCall("reportAdClick", adId); }
    @Override public void startDownload(String adId) { onCall("startDownload", adId); }
    @Override public void reportAdclose(String adId) { onCall("reportAdclose", adId); }
    @Override public void icon_reportAdShow(String adId) { onCall("icon_reportAdShow", adId); }
    @Override public void icon_reportAdClick(String adId) { onCall("icon_reportAdClick", adId); }
    @Override public void icon_startDownload(String adId) { onCall("icon_startDownload", adId); }
    @Override public void icon_reportAdclose(String adId) { onCall("icon_reportAdclose", adId); }

    @Override public void onChannelInfo(String unused) {
        onCall("onChannelInfo", unused);
        answer("callChannel", "");
    }

    @Override public void CustomizeImg(String number) {
        onCall("CustomizeImg", number);
        answer("callImgArr", number + "_ZkL_");
    }

    @Override public void YinSiZhengCeVal(String unused) {
        onCall("YinSiZhengCeVal", unused);
        answer("callYSVal", "-1");
    }

    @Override public void ADShowAlert(String message) { onCall("ADShowAlert", message); }

    @Override public void onInstallShortcut(String unused) { shortcut("onInstallShortcut", unused); }
    @Override public void onHasShortcutInstalled(String unused) { shortcut("onHasShortcutInstalled", unused); }
    @Override public void isStartupByShortcut(String unused) { shortcut("isStartupByShortcut", unused); }

    @Override public void ADShowQuit(String unused) { onCall("ADShowQuit", unused); }
    @Override public void onLogout(String unused) { onCall("onLogout", unused); }
    @Override public void YinSiZhengCe(String unused) { onCall("YinSiZhengCe", unused); }
    @Override public void ADShowMoreExciting(String unused) { onCall("ADShowMoreExciting", unused); }
    @Override public void onShowSideCardView(String unused) { onCall("onShowSideCardView", unused); }
    @Override public void onVibrateLong(String unused) { onCall("onVibrateLong", unused); }
    @Override public void onVibrateShort(String unused) { onCall("onVibrateShort", unused); }
    @Override public void onReady(String unused) { onCall("onReady", unused); }
    @Override public void onEnterGame(String unused) { onCall("onEnterGame", unused); }
    @Override public void ShareScreenshot(String path) { onCall("ShareScreenshot", path); }

    @Override public void ADInterstitial(String unused) { onCall("ADInterstitial", unused); }
    @Override public void ADShowNativeNt(String unused) { onCall("ADShowNativeNt", unused); }
    @Override public void showBanner(String unused) { onCall("showBanner", unused); }
    @Override public void hideBanner(String unused) { onCall("hideBanner", unused); }
    @Override public void getAdInfo(String unused) { onCall("getAdInfo", unused); }
    @Override public void ADHideNative(String unused) { onCall("ADHideNative", unused); }
    @Override public void ADShowTost(String unused) { onCall("ADShowTost", unused); }
    @Override public void onAbPath(String unused) { onCall("onAbPath", unused); }
    @Override public void onReqOperate(String unused) { onCall("onReqOperate", unused); }
    @Override public void onInit(String unused) { onCall("onInit", unused); }
    @Override public void PlayMusic(String parameters) { onCall("PlayMusic", parameters); }
    @Override public void PlaySound(String parameters) { onCall("PlaySound", parameters); }
    @Override public void OpenMusic(String parameters) { onCall("OpenMusic", parameters); }
    @Override public void OpenSound(String parameters) { onCall("OpenSound", parameters); }
    @Override public void StopMusic(String parameters) { onCall("StopMusic", parameters); }
    @Override public void StopSound(String parameters) { onCall("StopSound", parameters); }
    @Override public void PauseMusic(String parameters) { onCall("PauseMusic", parameters); }
    @Override public void PauseSound(String parameters) { onCall("PauseSound", parameters); }

    private void video(String operation, String tag) {
        onCall(operation, tag);
        reward(tag);
    }

    // No shortcut can be made here, so none is said to exist or to have been made.
    private void shortcut(String operation, String unused) {
        onCall(operation, unused);
        answer("callBool", "false");
    }

    private static ExecutorService newWorker() {
        return Executors.newSingleThreadExecutor(new ThreadFactory() {
            @Override
            public Thread newThread(Runnable r) {
                Thread t = new Thread(r, "handclinic-host-answers");
                t.setDaemon(true);
                return t;
            }
        });
    }
}
