package com.handclinic.host;

/**
 * What the game asks of the Android host. The game calls these by name, each
 * with exactly one string (empty when there is nothing to pass), on the
 * game's own main thread: not the Android UI thread, so a method that touches
 * views posts its work with {@code Activity.runOnUiThread}. Return values are
 * not read; answers go back through {@link HostAnswers#post}, from any thread,
 * at any later time. A method that throws fails that one call: the game
 * treats it as not done (a rewarded video counts as not watched).
 *
 * <p>The abstract methods are the operations the game sends. The default
 * methods are names of the shared catalogue that no game code sends today;
 * they do nothing unless the host overrides them.
 */
public interface HostOperations {
    // --- ads
    /** A native ad at a placement: "101" to "110" or "144". No answer. */
    void ADShowNative(String placement);
    /** The test form of {@link #ADShowNative}. No answer. */
    void TestADShowNative(String placement);
    /** The pause interstitial; the argument is "". No answer. */
    void TestADInterstitial(String unused);
    /** The icon ad; the argument is "0_100". No answer. */
    void showIconNavtive(String range);
    /** A rewarded video for the feature named by the tag ("Coins", "sign", ...).
     *  Answer exactly once: callMsg with a non-empty text when the reward is
     *  earned, otherwise callFail. */
    void ADShowVideo(String tag);
    /** The test form of {@link #ADShowVideo}; answered the same way. */
    void TestADShowVideo(String tag);
    /** Native ad view events, each with the ad id. No answer. */
    void reportAdShow(String adId);
    void reportAdClick(String adId);
    void startDownload(String adId);
    void reportAdclose(String adId);
    void icon_reportAdShow(String adId);
    void icon_reportAdClick(String adId);
    void icon_startDownload(String adId);
    void icon_reportAdclose(String adId);

    // --- configuration and texts
    /** Answer once per call: callChannel with the channel JSON, or "" for the defaults. */
    void onChannelInfo(String unused);
    /** A customised picture "1", "2" or "3". Answer once per call: callImgArr
     *  with "n_ZkL_" followed by the Base64 PNG or JPEG, or nothing after the separator. */
    void CustomizeImg(String number);
    /** Answer once: callYSVal with the privacy-policy text, or "-1" for none. */
    void YinSiZhengCeVal(String unused);
    /** Shows the text briefly (a toast). No answer. */
    void ADShowAlert(String message);

    // --- shortcuts: answer once per call with callBool "true" or "false"
    void onInstallShortcut(String unused);
    void onHasShortcutInstalled(String unused);
    void isStartupByShortcut(String unused);

    // --- plain requests, argument "", no answer
    void ADShowQuit(String unused);
    void onLogout(String unused);
    void YinSiZhengCe(String unused);
    void ADShowMoreExciting(String unused);
    void onShowSideCardView(String unused);
    void onVibrateLong(String unused);
    void onVibrateShort(String unused);
    void onReady(String unused);
    void onEnterGame(String unused);

    // --- sharing
    /** Opens the system share sheet for the PNG file at this path. No answer. */
    void ShareScreenshot(String path);

    // --- the catalogue's other names: no game code sends them
    default void ADInterstitial(String unused) {}
    default void ADShowNativeNt(String unused) {}
    default void showBanner(String unused) {}
    default void hideBanner(String unused) {}
    default void getAdInfo(String unused) {}
    default void ADHideNative(String unused) {}
    default void ADShowTost(String unused) {}
    default void onAbPath(String unused) {}
    default void onReqOperate(String unused) {}
    default void onInit(String unused) {}
    /** Audio operations; the argument is "res_open_openTime_duration". The game plays its own sound. */
    default void PlayMusic(String parameters) {}
    default void PlaySound(String parameters) {}
    default void OpenMusic(String parameters) {}
    default void OpenSound(String parameters) {}
    default void StopMusic(String parameters) {}
    default void StopSound(String parameters) {}
    default void PauseMusic(String parameters) {}
    default void PauseSound(String parameters) {}
}
