package android.net.wifi;

/** android.net.wifi.WifiManager: the Wi-Fi network picker's action, with Android's value. */
public class WifiManager {
  public static final String ACTION_PICK_WIFI_NETWORK = "android.net.wifi.PICK_WIFI_NETWORK";
}
