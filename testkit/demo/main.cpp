// zento_demo_hotel: the demo hotel of the test kit, for trying the main station without a
// hotel.
//
//   zento_demo_hotel seed FOLDER   writes the demo hotel into FOLDER's "data.fdb" (made
//                                  when missing; refused when it holds rooms)
//   zento_demo_hotel run [--station ADDRESS] [--port N] [--step-ms N]
//                                  runs the simulated controllers and the scenario until
//                                  stopped (SIGINT, SIGTERM); prints READY once every
//                                  controller is online and the first steps have passed
//   zento_demo_hotel encoder       plugs in a virtual HID card encoder through /dev/uhid
//                                  (root) for a workstation of the demo, with no card on
//                                  it, until stopped; SIGUSR1 lays the card last written
//                                  on it again (the encoder sends it, as when a guest
//                                  puts a card on it); fails when /dev/uhid is missing
//
// "run" opens the modules' fixed ports and hears broadcasts: run it inside scripts/netns.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <QTimer>

#include <csignal>
#include <cstdio>

#include "core/core_start.h"
#include "core/rooms/global_lists.h"
#include "database/data_module.h"
#include "platform/date_time.h"
#include "platform/stop_signal_watcher.h"
#include "testkit/demo/demo_hotel.h"
#include "testkit/demo/demo_run.h"
#include "testkit/virtual_hid_encoder.h"

namespace zento::testkit::demo {
namespace {

void say(const QString& text) {
  std::printf("%s\n", qPrintable(text));
  std::fflush(stdout);
}
int fail(const QString& text) {
  std::fprintf(stderr, "zento_demo_hotel: %s\n", qPrintable(text));
  return 1;
}

int seed(const QString& folder) {
  if (!QDir().mkpath(folder)) return fail(QStringLiteral("cannot make ") + folder);
  Core_Start(QCoreApplication::applicationFilePath());
  Data_Folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
  int result = 0;
  {
    Tdm1 dm(Tdm1::Default_Setup());
    QString why;
    if (dm.Start_Result() != TDb_Start_Result::Connected)
      result = fail(QStringLiteral("the database could not be opened: ") + Data_Folder + QStringLiteral("data.fdb"));
    else if (!Seed_Demo_Hotel(dm, Now(), &why))
      result = fail(why);
    else
      say(QStringLiteral("seeded %1 rooms on %2 floors, a family room and %3 devices into %4data.fdb")
              .arg(Demo_Rooms)
              .arg(Demo_Floors)
              .arg(Demo_Devices().size())
              .arg(Data_Folder));
  }
  Core_End();
  return result;
}

int run(const QCommandLineParser& parser) {
  TDemo_Run_Options options;
  if (parser.isSet(QStringLiteral("station"))) options.Station = QHostAddress(parser.value(QStringLiteral("station")));
  if (parser.isSet(QStringLiteral("port"))) options.Port = static_cast<quint16>(parser.value(QStringLiteral("port")).toUInt());
  if (parser.isSet(QStringLiteral("step-ms"))) options.Step_Ms = parser.value(QStringLiteral("step-ms")).toInt();
  if (options.Station.isNull() || options.Port == 0 || options.Step_Ms <= 0)
    return fail(QStringLiteral("a wrong --station, --port or --step-ms"));

  StopSignalWatcher stop_signals;
  QObject::connect(&stop_signals, &StopSignalWatcher::stopRequested, qApp, [] { QCoreApplication::quit(); });
  TDemo_Hotel_Run hotel(options);
  hotel.Say = say;
  hotel.Ready = [] { say(QStringLiteral("READY")); };
  QString why;
  if (!hotel.Start(&why)) return fail(why);
  say(QStringLiteral("%1 controllers connecting to %2:%3").arg(Demo_Controllers).arg(options.Station.toString()).arg(options.Port));
  const int code = QCoreApplication::exec();
  hotel.Stop();
  say(QStringLiteral("the demo hotel stopped"));
  return code;
}

volatile std::sig_atomic_t card_laid = 0;
void lay_card(int) { card_laid = 1; }

// The desk encoder of a workstation of the demo: it writes and reads the cards as the
// simulated encoder does, so a card written on it can be read back.
int encoder() {
  StopSignalWatcher stop_signals;
  QObject::connect(&stop_signals, &StopSignalWatcher::stopRequested, qApp, [] { QCoreApplication::quit(); });
  VirtualHidEncoder device;
  QString why;
  if (!device.Create(&why)) return fail(why);
  // The signal handler only raises the flag; the event loop looks at it.
  std::signal(SIGUSR1, lay_card);
  QTimer card_watch;
  QObject::connect(&card_watch, &QTimer::timeout, qApp, [&device] {
    if (!card_laid) return;
    card_laid = 0;
    if (const auto card = device.Sim().Card_On()) {
      device.Sim().Present_Card(*card);
      say(QStringLiteral("a card laid on the virtual HID card encoder"));
    } else {
      say(QStringLiteral("no card written on the virtual HID card encoder yet"));
    }
  });
  card_watch.start(100);
  say(QStringLiteral("a virtual HID card encoder plugged in (%1:%2)")
          .arg(VirtualHidEncoder::Vendor, 4, 16, QLatin1Char('0'))
          .arg(VirtualHidEncoder::Product, 4, 16, QLatin1Char('0')));
  const int code = QCoreApplication::exec();
  device.Destroy();
  say(QStringLiteral("the virtual HID card encoder unplugged"));
  return code;
}

}  // namespace
}  // namespace zento::testkit::demo

int main(int argc, char** argv) {
  using zento::testkit::demo::encoder;
  using zento::testkit::demo::run;
  using zento::testkit::demo::seed;
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The demo hotel: seed FOLDER, run, or encoder"));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("seed FOLDER, run, or encoder"));
  parser.addOption({QStringLiteral("station"), QStringLiteral("the station's address (127.0.0.1)"), QStringLiteral("address")});
  parser.addOption({QStringLiteral("port"), QStringLiteral("the station's controller port (1200)"), QStringLiteral("port")});
  parser.addOption({QStringLiteral("step-ms"), QStringLiteral("milliseconds between scenario steps (3000)"), QStringLiteral("ms")});
  parser.process(app);
  const QStringList args = parser.positionalArguments();
  if (args.size() == 2 && args[0] == QStringLiteral("seed")) return seed(args[1]);
  if (args.size() == 1 && args[0] == QStringLiteral("run")) return run(parser);
  if (args.size() == 1 && args[0] == QStringLiteral("encoder")) return encoder();
  parser.showHelp(2);
}
