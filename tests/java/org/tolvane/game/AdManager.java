package org.tolvane.game;

// A host application's advert bridge as the game calls it, with no advert network behind it:
// every advert is ready, shows at once and earns its reward. The counters let tests see what the
// game asked for; "failNext" makes the next call throw, as a broken network would.
public class AdManager {
    public static int initCount;
    public static int interstitialCount;
    public static int rewardedCount;
    public static int showRewardedCalls;
    public static boolean bannerShown;
    public static boolean rewardedReady = true;
    public static String failNext;
    private static boolean videoStatus;

    private Object activity;

    public static void reset() {
        initCount = 0;
        interstitialCount = 0;
        rewardedCount = 0;
        showRewardedCalls = 0;
        bannerShown = false;
        rewardedReady = true;
        failNext = null;
        videoStatus = false;
    }

    public static void setRewardedReady(boolean ready) {
        rewardedReady = ready;
    }

    public static void failOnce(String method) {
        failNext = method;
    }

    private void check(String method) {
        if (failNext != null && failNext.equals(method)) {
            failNext = null;
            throw new IllegalStateException(method + " failed on purpose");
        }
        if (activity == null && !method.equals("Init")) throw new IllegalStateException(method + " before Init");
    }

    public void Init(Object activity) {
        check("Init");
        if (activity == null) throw new IllegalArgumentException("Init needs the activity");
        this.activity = activity;
        ++initCount;
    }

    public boolean ShowAds(boolean rewardedFallback) {
        check("ShowAds");
        ++interstitialCount;
        return true;
    }

    public boolean ShowRewardedAds(boolean withReward) {
        check("ShowRewardedAds");
        ++showRewardedCalls;
        if (!rewardedReady) return false;
        ++rewardedCount;
        videoStatus = withReward;
        return true;
    }

    public boolean ShowRewardedInterstitialAds(boolean withReward) {
        check("ShowRewardedInterstitialAds");
        videoStatus = withReward;
        return true;
    }

    public void BannerShow() {
        check("BannerShow");
        bannerShown = true;
    }

    public void BannerDestory() {
        check("BannerDestory");
        bannerShown = false;
    }

    public boolean IsIntersReady() {
        check("IsIntersReady");
        return true;
    }

    public boolean IsRewardedReady() {
        check("IsRewardedReady");
        return rewardedReady;
    }

    public boolean IsRewardedInterstitialReady() {
        check("IsRewardedInterstitialReady");
        return true;
    }

    public static boolean GetVideoStatus() {
        return videoStatus;
    }
}
