import bridgetest.Calls;

/** The ANR watchdog the game starts and never reads back. */
public final class ANRSucker {
  private ANRSucker() {}

  public static void create() {
    Calls.record("ANRSucker.create");
  }

  public static void start() {
    Calls.record("ANRSucker.start");
  }
}
