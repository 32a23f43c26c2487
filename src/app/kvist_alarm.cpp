// KvistAlarm: the reminder program started beside Kvistborg. It shows the user's reminders from
// "alarm.dat" when their time comes, reads the file again when Kvistborg asks ("genindlaes") and
// ends when asked ("luk"). One runs per user: a second start ends at once.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "cases_calendar/calendar_reminders.h"
#include "cases_calendar/forms/frm_kvalarm.h"
#include "cases_calendar/reminder_program.h"
#include "foundation/tables.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/alt_keys.h"
#include "platform/gui/danish_ui.h"
#include "platform/gui/window_activation.h"
#include "platform/reg_ini.h"
#include "sets/data_folder.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    kvist::installDanishQtTranslation(app);
    kvist::InstallerAltUdenTastning(app);
    kvist::InstallerAktiveringVedLukning(app);

    kvist::TPaamindelsesLytter lytter;
    if (!lytter.Lyt(kvist::PaamindelsesprogrammetsNavn())) {
        // Another reminder program runs: this one is not needed.
        if (lytter.Fejl().isEmpty()) return 0;
        // None can be told to read the reminders again or to end: said, and no reminder shows.
        std::fprintf(stderr, "%s\n", lytter.Fejl().toLocal8Bit().constData());
        kvist::VisBesked(lytter.Fejl(), QStringLiteral("Fejl"), kvist::MB_OK | kvist::MB_ICONERROR);
        return 1;
    }

    // The data folder Kvistborg uses, from its settings.
    const QString data = kvist::GemtDatamappe(
        kvist::RegIni().readString(QStringLiteral("Start"), QStringLiteral("Datamappe"), QString()),
        kvist::GetAppDataFolder());
    kvist::globals().DataMappe = kvist::AddBackslash(QDir::cleanPath(QDir::fromNativeSeparators(data)));

    // The bell the program ships, where the settings look for it by default.
    kvist::KopierStandardlyd(QCoreApplication::applicationDirPath() + QStringLiteral("/resources"),
                             kvist::globals().DataMappe);

    kvist::TfrmKvAlarm vindue;
    lytter.Genindlaes = [&vindue] { return QByteArrayLiteral("ok ") + QByteArray::number(vindue.Genindlaes()); };
    lytter.Luk = [] { QCoreApplication::quit(); };
    vindue.Start();
    return app.exec();
}
