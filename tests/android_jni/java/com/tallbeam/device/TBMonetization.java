package com.tallbeam.device;

import android.app.Activity;
import bridgetest.Calls;

/** The maker's device library: its log and the advertising id. */
public final class TBMonetization {
  public static final String ADVERTISING_ID = "38400000-8cf0-11bd-b23e-10b96e40000d";

  private TBMonetization() {}

  public static void logMessage(String text) {
    Calls.record("TBMonetization.logMessage", text);
  }

  public static void logWarning(String text) {
    Calls.record("TBMonetization.logWarning", text);
  }

  public static void logError(String text) {
    Calls.record("TBMonetization.logError", text);
  }

  public static String getAdvertisingId(Activity activity) {
    Calls.record("TBMonetization.getAdvertisingId", activity);
    return Calls.answersNull("TBMonetization.getAdvertisingId") ? null : ADVERTISING_ID;
  }
}
