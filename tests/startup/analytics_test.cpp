/*
 * Checks what the game reports to its analytics and attribution SDKs by reading back the logs that
 * the sandbox SDKs keep of each call. One ad revenue report fans out to three of them: an
 * impression event to the analytics SDK, which needs a successful start first, and a revenue
 * record each to the attribution SDK and the second analytics SDK. Custom events and placements
 * are read from the second SDK's log, consent signals from the first's. The logs grow through a
 * test, so the loops clear them before each row and then read the first record as that row's own.
 */
#include <nlohmann/json.hpp>

#include "../monetization/MonetizationFixture.h"
#include "platform/engine/KeyValueStore.h"

namespace {

class Analytics : public MonetizationTest {
 protected:
  sdk::AnalyticsSdk& analytics() { return *world.sdks.analytics; }
  sdk::AttributionSdk& attribution() { return *world.sdks.attribution; }
  // Initialize only begins the start; Flush delivers the result of the dependency check, and the
  // flag is set after that. An ASSERT in a helper leaves the helper, not the test, so a failed
  // start is reported here while the test runs on.
  void ReadyAnalytics() {
    FirebaseManager::Initialize();
    analytics().Flush();
    ASSERT_TRUE(FirebaseManager::hasInitialized.load());
  }
};

TEST_F(Analytics, AdmobRevenueIsSinglePrecisionAndOnlyTheAnalyticsSdkSeesTheOriginalCurrency) {
  ReadyAnalytics();
  sdk::admob::AdValue v{sdk::admob::AdValue::PrecisionType::Precise, 1500, "EUR"};
  AnalyticsManager::ReportRevenue_Admob(&v, AdFormat::Interstitial, "unit-1");
  // The division is done on floats and widened afterwards. Dividing as doubles would give the
  // nearest double to 0.0015, and the exact comparisons below would fail.
  const double expected = static_cast<double>(1500.0F / 1000000.0F);
  ASSERT_NE(expected, 0.0015) << "the single-precision value differs from the exact one";

  auto events = analytics().log().Records("event");
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0]["name"], "ad_impression");
  const auto p = events[0]["parameters"];
  // The parameters are recorded as a list, so this pins their order as well as their names; the
  // value checks below rely on these positions.
  const char* names[] = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
  ASSERT_EQ(p.size(), 6U);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(p[i]["name"], names[i]);
  EXPECT_EQ(p[0]["value"], "Admob");
  EXPECT_EQ(p[1]["value"], "Admob_Native");
  EXPECT_EQ(p[2]["value"], "Interstitial_unit-1");
  EXPECT_EQ(p[3]["value"], "Admob_Interstitial");
  EXPECT_EQ(p[4]["type"], "double");
  EXPECT_EQ(p[4]["value"].get<double>(), expected);
  EXPECT_EQ(p[5]["value"], "EUR");

  auto a = attribution().log().Records("ad_revenue");
  ASSERT_EQ(a.size(), 1U);
  EXPECT_EQ(a[0]["source"], "admob_sdk");
  EXPECT_EQ(a[0]["revenue"].get<double>(), expected);
  EXPECT_EQ(a[0]["currency"], "USD");
  auto s = second().log().Records("ad_revenue");
  ASSERT_EQ(s.size(), 1U);
  EXPECT_EQ(s[0]["revenue"].get<double>(), expected);
  EXPECT_EQ(s[0]["currency"], "USD");
  EXPECT_EQ(s[0]["adNetwork"], "Admob_Native");
  EXPECT_EQ(s[0]["adUnitId"], "unit-1");
}

// The lower-case text is a copy made for the revenue record: the placement event at the end still
// finds the name as it was set, after eight revenue reports.
TEST_F(Analytics, PlacementNamesGoLowerCaseOnlyWithFullScreenRevenue) {
  AnalyticsManager::PlacementName = "UnlockChar";
  sdk::admob::AdValue v{sdk::admob::AdValue::PrecisionType::Estimated, 10, "USD"};
  const std::pair<AdFormat, const char*> table[] = {{AdFormat::Rewarded, "unlockchar"},
                                                    {AdFormat::RewardedInt, "unlockchar"},
                                                    {AdFormat::Interstitial, "unlockchar"},
                                                    {AdFormat::Banner, nullptr},
                                                    {AdFormat::MREC, nullptr},
                                                    {AdFormat::AppOpen, nullptr},
                                                    {AdFormat::NativeAd, nullptr},
                                                    {AdFormat::Collapsible, nullptr}};
  for (auto [format, placement] : table) {
    second().log().Clear();
    AnalyticsManager::ReportRevenue_Admob(&v, format, "u");
    auto r = second().log().Records("ad_revenue");
    ASSERT_EQ(r.size(), 1U);
    if (placement != nullptr) {
      EXPECT_EQ(r[0]["placementName"], placement) << ToString(format);
    } else {
      // For the other formats the key is missing altogether, not present with an empty text.
      EXPECT_FALSE(r[0].contains("placementName")) << ToString(format);
    }
  }
  second().log().Clear();
  AnalyticsManager::ReportPlacementEvent(AdNetwork::Admob, AdFormat::Rewarded);
  EXPECT_EQ(second().log().Records()[0]["body"], R"({"Rewarded":"UnlockChar"})") << "keeps its case";
}

TEST_F(Analytics, AdTypeTable) {
  using T = sdk::SecondAnalyticsSdk::AdType;
  // The rows use plain numbers, so they also fix the numeric values of the formats: reordering the
  // enum would break them. 2 and 6 share one type, and 99, far outside the rest, falls back to
  // Other just as 4 and 7 do.
  const std::pair<int, T> table[] = {{0, T::Banner},       {1, T::Mrec},  {2, T::Interstitial},
                                     {3, T::Rewarded},     {4, T::Other}, {5, T::Native},
                                     {6, T::Interstitial}, {7, T::Other}, {99, T::Other}};
  for (auto [value, type] : table) EXPECT_EQ(AnalyticsManager::GetAdType(static_cast<AdFormat>(value)), type) << value;
}

// Unlike an AdMob amount, a MAX amount stays a double all the way, so 0.00123 comes back exactly.
// The analytics and attribution SDKs get the unit with its format in front, AppOpen_ao, while the
// second SDK gets the bare ao.
TEST_F(Analytics, MaxAppOpenRevenue) {
  ReadyAnalytics();
  sdk::max::AdInfo info;
  info.adUnitIdentifier = "ao";
  info.networkName = "Mintegral";
  info.revenue = 0.00123;
  AnalyticsManager::ReportRevenue_Applovin(&info, AdFormat::AppOpen);
  const auto p = analytics().log().Records("event")[0]["parameters"];
  EXPECT_EQ(p[0]["value"], "AppLovin");
  EXPECT_EQ(p[1]["value"], "Mintegral");
  EXPECT_EQ(p[2]["value"], "AppOpen_ao");
  EXPECT_EQ(p[3]["value"], "Applovin_AppOpen");
  EXPECT_EQ(p[4]["value"].get<double>(), 0.00123);
  EXPECT_EQ(p[5]["value"], "USD");
  auto a = attribution().log().Records("ad_revenue")[0];
  EXPECT_EQ(a["source"], "applovin_max_sdk");
  EXPECT_EQ(a["adRevenueNetwork"], "Mintegral");
  EXPECT_EQ(a["adRevenueUnit"], "AppOpen_ao");
  auto s = second().log().Records("ad_revenue")[0];
  EXPECT_EQ(s["adType"], "other");
  EXPECT_EQ(s["adUnitId"], "ao");
}

TEST_F(Analytics, StartingTheAnalyticsSdkLogsOnlyItsErrorsAndSwitchesCollectionOn) {
  // The capture has to exist before the start, since the line counted below is written during it.
  eng::LogCapture log;
  ReadyAnalytics();
  auto level = analytics().log().Records("log_level");
  ASSERT_EQ(level.size(), 1U);
  EXPECT_EQ(level[0]["level"], static_cast<int>(sdk::AnalyticsSdk::LogLevel::Error));
  EXPECT_TRUE(analytics().collectionEnabled());
  EXPECT_EQ(log.Count("Enabling firebase Analytics"), 1);
}

TEST_F(Analytics, MissingRecordsReportNothingAndAFailedDependencyCheckSkipsOnlyTheImpressionEvent) {
  AnalyticsManager::ReportRevenue_Admob(nullptr, AdFormat::Banner, "u");
  AnalyticsManager::ReportRevenue_Applovin(nullptr, AdFormat::Banner);
  // Records() without a name takes in every kind of record, so nothing at all may have been sent
  // for the null reports.
  EXPECT_TRUE(attribution().log().Records().empty());
  // Must be set before Flush hands the result to the manager, or the start would succeed.
  analytics().SetDependencyResult(sdk::AnalyticsSdk::DependencyStatus::UnavailableMissing);
  FirebaseManager::Initialize();
  analytics().Flush();
  EXPECT_FALSE(FirebaseManager::hasInitialized.load());
  EXPECT_FALSE(analytics().collectionEnabled());
  sdk::admob::AdValue v{sdk::admob::AdValue::PrecisionType::Estimated, 10, "USD"};
  AnalyticsManager::ReportRevenue_Admob(&v, AdFormat::Banner, "u");
  EXPECT_TRUE(analytics().log().Records("event").empty());
  // One record each: the failed start does not hold back the other two SDKs. As no log was
  // cleared, the count also shows that the null reports left nothing behind.
  EXPECT_EQ(attribution().log().Records("ad_revenue").size(), 1U);
  EXPECT_EQ(second().log().Records("ad_revenue").size(), 1U);
}

TEST_F(Analytics, ConsentSignalsFollowThePersonalisedFlagInOrder) {
  // -1 stands for a key that was never stored, which counts as personalised just like 1; only a
  // stored 0 denies. All four signals get the same status.
  for (int stored : {-1, 1, 0}) {
    if (stored < 0) {
      eng::PlayerPrefs::DeleteKey("UMP_isPersonalized");
    } else {
      eng::PlayerPrefs::SetInt("UMP_isPersonalized", stored);
    }
    analytics().log().Clear();
    FirebaseManager::UpdateConsentStatus();
    auto signals = analytics().log().Records("consent")[0]["signals"];
    const char* order[] = {"ad_storage", "analytics_storage", "ad_user_data", "ad_personalization"};
    ASSERT_EQ(signals.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(signals[i]["type"], order[i]);
      EXPECT_EQ(signals[i]["status"], stored == 0 ? "denied" : "granted") << stored;
    }
  }
}

// The texts run from the outermost key to the innermost value, and the body is compared character
// by character.
struct BodyCase {
  std::vector<std::string> data;
  const char* body;
};

TEST_F(Analytics, CustomEventBodiesNestTheTexts) {
  // The last text is the value and each one before it is the key of an object around it, so four
  // texts nest three objects; a single text is a bare JSON string. In the raw literals a backslash
  // stands for itself: the expected \n is two characters, while the input beside it is one line
  // feed. The zero character needs the counted string constructor, because a plain literal would
  // end at it and give an empty text.
  const BodyCase cases[] = {
      {{"Progression"}, R"("Progression")"},
      {{"a", "b"}, R"({"a":"b"})"},
      {{"Monetization", "Version", "3.0.0"}, R"({"Monetization":{"Version":"3.0.0"}})"},
      {{"Monetization", "InternetPopup", "Show"}, R"({"Monetization":{"InternetPopup":"Show"}})"},
      {{"Monetization", "PersonalizedAds", "True", "Obtained"},
       R"({"Monetization":{"PersonalizedAds":{"True":"Obtained"}}})"},
      {{"Progression", "Emma", "Complete"}, R"({"Progression":{"Emma":"Complete"}})"},
      // Texts are escaped, so the body is valid JSON whatever a name holds.
      {{"Progression", "Zoë \"Z\"", "a\\b\n\x01"}, "{\"Progression\":{\"Zoë \\\"Z\\\"\":\"a\\\\b\\n\\u0001\"}}"},
      // Every class the writer escapes, one a row, and the first character it leaves alone.
      {{"k", "\""}, R"({"k":"\""})"},
      {{"k", "\\"}, R"({"k":"\\"})"},
      {{"k", "\b"}, R"({"k":"\b"})"},
      {{"k", "\f"}, R"({"k":"\f"})"},
      {{"k", "\n"}, R"({"k":"\n"})"},
      {{"k", "\r"}, R"({"k":"\r"})"},
      {{"k", "\t"}, R"({"k":"\t"})"},
      {{"k", std::string(1, '\0')}, R"({"k":"\u0000"})"},  // the lowest control character
      {{"k", "\x1f"}, R"({"k":"\u001f"})"},                // the highest one
      {{"k", " "}, R"({"k":" "})"},                        // the first plain character
  };
  for (const auto& c : cases) {
    second().log().Clear();
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, c.data);
    auto events = second().log().Records("event");
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0]["name"], "GameData");
    const std::string body = events[0]["body"];
    EXPECT_EQ(body, c.body);
    // With exceptions off, the parser returns a discarded value for bad text, so a failure prints
    // the body instead of throwing.
    EXPECT_FALSE(nlohmann::json::parse(body, nullptr, false).is_discarded()) << body;
  }
  // Here the key needs escaping as well as the value, and both must survive the round trip.
  auto parsed = nlohmann::json::parse(AnalyticsManager::GetJsonFromParams({"k\"", "v\t"}));
  EXPECT_EQ(parsed["k\""], "v\t") << "the escaped texts read back as given";
  second().log().Clear();
  // With no texts there is no body to build, and no event is sent, not even an empty one.
  AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {});
  EXPECT_TRUE(second().log().Records().empty());
  EXPECT_TRUE(AnalyticsManager::IsNullOrEmpty(nullptr));
}

}  // namespace
