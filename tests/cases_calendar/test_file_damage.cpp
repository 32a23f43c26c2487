#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

#include "cases_calendar/activity_list.h"
#include "cases_calendar/calendar_list.h"
#include "cases_calendar/calendar_notes.h"
#include "cases_calendar/calendar_reminders.h"
#include "cases_calendar/cases.h"
#include "cases_calendar/file_damage.h"
#include "common/fixture.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "platform/reg_ini.h"

using namespace kvist;

namespace {

QByteArray sagsfilBytes(const QStringList& linjer) {
    return TekstfilBytes(linjer);
}

// One sound file of each kind, as the program writes them.
struct SagsfilEksempel {
    TSagsfilArt art;
    const char* navn;
    QStringList linjer;
    const char* skrald; // a line that cannot be of the kind, and what the finding says of it
    const char* fund;
    QString (*medNote)(const QString& note); // a sound line holding a note, as the program writes it
};

std::vector<SagsfilEksempel> sagsfilEksempler() {
    const QString aftale = SkrivKommatekst(
        {SkrivKommatekst({"0", "100", "45700,4166", "45700,5", "Møde med revisor", "", "15"}),
         SkrivKommatekst({"7", "000", "45700,6", "45700,7", "Kundebesøg", "45658,5", "0"})});
    const QString alarm = SkrivKommatekst({SkrivKommatekst({"0", "45700,40625", "45700,4166", "45700,5", "Møde", ""})});
    return {
        {TSagsfilArt::Sager, "sager.dat",
         {"1,Kontorflytning,Drift,,,\"1.250,00\",\"0,00\",\"1.250,00\",0,1001,,,",
          "2,Revision,,,\"Noter, flere linjer\",,,,,,,,"},
         "Sag uden nummer,,,", "sagsnummeret \"Sag uden nummer\" er ikke et tal fra 1 til 4294967293",
         [](const QString& n) { return SkrivKommatekst({"3", "Lang", "", "", n, "", "", "", "", "", "", "", ""}); }},
        {TSagsfilArt::Aktiviteter, "aktivitet.dat",
         {"1,Møde,Møde,0,\"45700,4166\",\"45700,5\",15,,1001,1,,,110000,,,",
          "2,Opfølgning,Telefon,4,,,0,,,,,,001000,,,"},
         "Skrald,Møde,0,\"45700,5\",,0,,,,,,1,,,", "aktivitetsnummeret \"Skrald\" er ikke et tal",
         [](const QString& n) {
             return SkrivKommatekst({"3", "Lang", "Møde", "0", "", "", "0", "", "", "", "", "", "0", n, "", ""});
         }},
        {TSagsfilArt::Kalender, "kalender.dat",
         {"45700=" + aftale},
         "45701=\"0,100,45701\"", "en post har 3 felter i stedet for 7",
         [](const QString& n) {
             return "45702=" + SkrivKommatekst({SkrivKommatekst({"0", "100", "45702,4", "45702,5", n, "", "15"})});
         }},
        {TSagsfilArt::Alarmer, "alarm.dat", {"45700=" + alarm}, "1e300=", "dagnummeret \"1e300\" er ikke en dag",
         [](const QString& n) {
             return "45702=" + SkrivKommatekst({SkrivKommatekst({"0", "45702,4", "45702,4", "45702,5", n, ""})});
         }},
        {TSagsfilArt::Noter, "noter.dat", {"45700=\"Ring til banken\",\"Husk bilag\""}, "Ring til banken",
         "linje 2 er ikke en linje af formen dagnummer=liste",
         [](const QString& n) { return "45702=" + SkrivKommatekst({n}); }},
        {TSagsfilArt::Huskeliste, "husk.dat", {"Køb frimærker", "", "Send rykker"}, nullptr, nullptr,
         [](const QString& n) { return n; }},
    };
}

class SagsfilSkadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dataMappe = globals().DataMappe;
        env.pointSettingsAtDataFolder();
        globals().DataMappe = env.dataFolder();
        Kalenderliste().Aftaler.clear();
        Kalenderliste().Aendret = false;
    }
    void TearDown() override {
        Kalenderliste().Aftaler.clear();
        Kalenderliste().Aendret = false;
        globals().DataMappe = m_dataMappe;
        FrigivRegIni();
    }
    test::TempEnvironment env;
    QString m_dataMappe;
};

} // namespace

// Each kind of file: the sound file reads as its lines, and so does one with a note pasted past
// 256 KB (once called damaged for its length); cut off, random bytes, a NUL byte and a line
// that cannot be of the kind are each named with what is wrong, and the lines that can be kept are
// the sound ones.
TEST_F(SagsfilSkadeTest, HverFilartNaevnerSinSkade) {
    std::mt19937 tilfaeldig(20261214);
    QByteArray stoej(4096, '\0');
    for (char& c : stoej)
        c = char(tilfaeldig() & 0xFF);
    const QString note = QString(300 * 1024, u'n') + QStringLiteral(", \"citat\" og slut");
    for (const SagsfilEksempel& e : sagsfilEksempler()) {
        SCOPED_TRACE(e.navn);
        const QString fil = env.root() + QString::fromLatin1(e.navn);
        const QByteArray sund = sagsfilBytes(e.linjer);
        const TSagsfilUndersoegelse god = UndersoegSagsfilBytes(fil, sund, e.art);
        EXPECT_EQ(god.hvad, QString());
        EXPECT_EQ(god.sundeLinjer, e.linjer);
        const QStringList medNote = e.linjer + QStringList{e.medNote(note)};
        const TSagsfilUndersoegelse lang = UndersoegSagsfilBytes(fil, sagsfilBytes(medNote), e.art);
        EXPECT_EQ(lang.hvad, QString());
        EXPECT_TRUE(lang.sundeLinjer == medNote);
        struct Skade {
            const char* navn;
            QByteArray bytes;
            const char* fund;
            qsizetype sunde; // lines kept
        };
        std::vector<Skade> skader = {
            {"afskaaret", sund.left(sund.size() - 2), "den sidste linje mangler sin linjeafslutning", e.linjer.size()},
            {"NUL", QByteArray("Skrald\0\x02\r\n", 10) + sund, "linje 1 indeholder tegn, som ingen tekst har",
             e.linjer.size()},
            {"tilfaeldige bytes", stoej, "", -1},
        };
        if (e.skrald) skader.push_back({"skrald", sund.left(sund.indexOf('\n') + 1) + toAnsi(QString::fromUtf8(e.skrald)) +
                                                      "\r\n" + sund.mid(sund.indexOf('\n') + 1),
                                        e.fund, e.linjer.size()});
        for (const Skade& s : skader) {
            SCOPED_TRACE(s.navn);
            const TSagsfilUndersoegelse u = UndersoegSagsfilBytes(fil, s.bytes, e.art);
            EXPECT_FALSE(u.hvad.isEmpty());
            const QString fund = QString::fromUtf8(s.fund).replace(QStringLiteral("%d"), QString::number(e.linjer.size() + 1));
            EXPECT_TRUE(u.hvad.contains(fund)) << u.hvad.toStdString();
            if (s.sunde >= 0) {
                EXPECT_EQ(u.sundeLinjer.size(), s.sunde);
            }
        }
    }
}

// A file of 33 MB, a case whose notes were pasted so long, is read whole (it was once too large);
// a file past what the program writes (a hole of zeros past the readers' cap) is named without
// being read into memory; a missing file is no damage: it is an empty list.
TEST_F(SagsfilSkadeTest, ForStorFilOgManglendeFil) {
    const QString sag = SkrivKommatekst({"1", "Stor", "", "", QString(33 * 1024 * 1024, u'n'), "", "", "", "", "", "", "", ""});
    const QString stor = env.writeFile(QStringLiteral("sager.dat"), sagsfilBytes({sag}));
    const TSagsfilUndersoegelse hel = UndersoegSagsfil(stor, TSagsfilArt::Sager);
    EXPECT_EQ(hel.hvad, QString());
    EXPECT_TRUE(hel.sundeLinjer == QStringList{sag});
    ASSERT_TRUE(QFile(stor).resize(MaksFilStoerrelse + 1));
    const TSagsfilUndersoegelse u = UndersoegSagsfil(stor, TSagsfilArt::Sager);
    EXPECT_TRUE(u.hvad.startsWith(QStringLiteral("filen kan ikke læses"))) << u.hvad.toStdString();
    EXPECT_TRUE(u.sundeLinjer.isEmpty());
    EXPECT_EQ(UndersoegSagsfil(env.root() + QStringLiteral("mangler.dat"), TSagsfilArt::Sager).hvad, QString());
    EXPECT_TRUE(LaesSagsfil(env.root() + QStringLiteral("mangler.dat"), TSagsfilArt::Kalender).isEmpty());
}

// The question names each damaged file of the set. "Nej": false and every byte as it was. "Ja": a
// copy of each damaged file beside it, the file written back with its sound lines, and the lists
// read from it hold only those.
TEST_F(SagsfilSkadeTest, RegnskabetsFilerVaelgesAfBrugeren) {
    const std::vector<SagsfilEksempel> eks = sagsfilEksempler();
    const QString mappe = env.dataFolder() + QStringLiteral("1/");
    ASSERT_TRUE(QDir().mkpath(mappe));
    const QByteArray sager = sagsfilBytes(eks[0].linjer) + QByteArray(10 * 1024 * 1024, '7') + ",\r\n";
    const QByteArray aktiviteter = sagsfilBytes(eks[1].linjer).left(sagsfilBytes(eks[1].linjer).size() - 2);
    env.writeFile(QStringLiteral("data/1/sager.dat"), sager);
    env.writeFile(QStringLiteral("data/1/aktivitet.dat"), aktiviteter);
    {
        ScriptetSvarer nej;
        nej.svar(IDNO);
        EXPECT_FALSE(TjekRegnskabetsSagsfiler(mappe, nej));
        ASSERT_EQ(nej.spurgt().size(), 1u);
        const QString& tekst = nej.spurgt()[0].tekst;
        EXPECT_EQ(nej.spurgt()[0].titel, QStringLiteral("Beskadigede filer"));
        EXPECT_TRUE(tekst.contains(QDir::toNativeSeparators(mappe + "sager.dat") +
                                   QStringLiteral(" er beskadiget: linje 3: sagsnummeret \"7777777777777777777777777777777777777777...\"")))
            << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QDir::toNativeSeparators(mappe + "aktivitet.dat") + QStringLiteral(" er beskadiget: "
                                                                                                      "den sidste linje")))
            << tekst.toStdString();
        EXPECT_EQ(nej.spurgt()[0].flag & MB_DEFMASK, MB_DEFBUTTON2);
        EXPECT_EQ(test::laesFil(mappe + "sager.dat"), sager);
        EXPECT_EQ(test::laesFil(mappe + "aktivitet.dat"), aktiviteter);
        EXPECT_EQ(QDir(mappe).entryList(QDir::Files).size(), 2);
        // The readers refuse it too, naming the file.
        SagLister s;
        try {
            IndlaesSager(mappe, s);
            ADD_FAILURE() << "a damaged case file was read";
        } catch (const FileError& f) {
            EXPECT_TRUE(f.message().contains(QDir::toNativeSeparators(mappe + "sager.dat"))) << f.message().toStdString();
        }
    }
    ScriptetSvarer ja;
    ja.svar(IDYES);
    EXPECT_TRUE(TjekRegnskabetsSagsfiler(mappe, ja));
    const QStringList kopier = QDir(mappe).entryList({QStringLiteral("beskadiget_*")}, QDir::Files, QDir::Name);
    ASSERT_EQ(kopier.size(), 2) << kopier.join(u' ').toStdString();
    EXPECT_TRUE(kopier[0].startsWith(QStringLiteral("beskadiget_aktivitet_")));
    EXPECT_EQ(test::laesFil(mappe + kopier[0]), aktiviteter);
    EXPECT_EQ(test::laesFil(mappe + kopier[1]), sager);
    SagLister s;
    IndlaesSager(mappe, s);
    EXPECT_EQ(s.SagListe, eks[0].linjer);
    AktivitetLister a;
    IndlaesAktiviteter(mappe, a);
    EXPECT_EQ(a.AktivitetListe, eks[1].linjer);
    ScriptetSvarer igen;
    EXPECT_TRUE(TjekRegnskabetsSagsfiler(mappe, igen));
    EXPECT_TRUE(igen.spurgt().empty());
}

// With "Nej" for the user's damaged calendar files, nothing the program holds is written over them:
// every writer refuses, naming the file, and the bytes stay. "Ja" keeps copies and repairs them.
TEST_F(SagsfilSkadeTest, KalenderfilerSkrivesIkkeOverUspurgt) {
    const std::vector<SagsfilEksempel> eks = sagsfilEksempler();
    const QByteArray skrald = QByteArray("\x00\xff\x01skrald", 9) + "\r\n";
    const QString mappe = env.dataFolder() + QStringLiteral("Brugerdata/");
    std::map<QString, QByteArray> skadet;
    for (const SagsfilEksempel& e : eks) {
        if (e.art == TSagsfilArt::Sager || e.art == TSagsfilArt::Aktiviteter) continue;
        skadet[QString::fromLatin1(e.navn)] = sagsfilBytes(e.linjer) + skrald;
        env.writeFile(QStringLiteral("data/Brugerdata/") + QString::fromLatin1(e.navn), skadet[QString::fromLatin1(e.navn)]);
    }
    ScriptetSvarer nej;
    nej.svar(IDNO);
    EXPECT_FALSE(TjekKalenderfiler(nej));
    ASSERT_EQ(nej.spurgt().size(), 1u);
    for (const auto& [navn, bytes] : skadet)
        EXPECT_TRUE(nej.spurgt()[0].tekst.contains(QDir::toNativeSeparators(mappe + navn) + QStringLiteral(" er beskadiget")))
            << navn.toStdString();
    EXPECT_THROW(IndlaesKalender(), FileError);
    EXPECT_TRUE(Kalenderliste().Aftaler.isEmpty());
    const std::pair<const char*, std::function<void()>> skrivere[] = {
        {"kalender.dat", [] { GemKalender(); }},
        {"kalender.dat", [] { OpretKalenderpost("Ny", QString(), {}, 45702.5, 45702.6, 0, 0, false, false); }},
        {"alarm.dat", [] { SletAlarm(AftalensAlarm("Møde", 45700.4166666667, 45700.4583333333, 45700.40625)); }},
        {"noter.dat", [] {
             QStringList n;
             GemNoter(n);
         }},
        {"husk.dat", [] { GemHuskepunkter({QStringLiteral("Nyt")}); }},
    };
    for (const auto& [navn, skriv] : skrivere) {
        SCOPED_TRACE(navn);
        try {
            skriv();
            if (QByteArray(navn) != "kalender.dat" || Kalenderliste().Aendret) GemKalender();
            ADD_FAILURE() << "written over a damaged file";
        } catch (const FileError& f) {
            EXPECT_TRUE(f.message().contains(QDir::toNativeSeparators(mappe + QString::fromLatin1(navn))))
                << f.message().toStdString();
        }
    }
    for (const auto& [navn, bytes] : skadet)
        EXPECT_EQ(test::laesFil(mappe + navn), bytes) << navn.toStdString();

    ScriptetSvarer ja;
    ja.svar(IDYES);
    EXPECT_TRUE(TjekKalenderfiler(ja));
    EXPECT_EQ(QDir(mappe).entryList({QStringLiteral("beskadiget_*")}, QDir::Files).size(), 4);
    IndlaesKalender();
    EXPECT_EQ(Kalenderliste().Aftaler, eks[2].linjer);
    EXPECT_EQ(IndlaesAlarmer(), eks[3].linjer);
    EXPECT_EQ(LaesNoter(), eks[4].linjer);
    EXPECT_EQ(LaesHuskepunkter(), eks[5].linjer);
}

// A calendar day written twice: the calendar reads a day's first line, so the appointment of its
// second was hidden. The check names the line, the day and the line it repeats; "Nej" leaves the
// file as it was; "Ja" keeps both lines' appointments as one line of the day, in order of start,
// and the hidden appointment is shown on its day.
TEST_F(SagsfilSkadeTest, EnKalenderdagSkrevetToGangeSkjulerIngenAftale) {
    const QString mappe = env.dataFolder() + QStringLiteral("Brugerdata/");
    const QString ti = SkrivKommatekst({"0", "000", "45700,4166666667", "45700,5", "Møde med revisor", "", "0"});
    const QString ni = SkrivKommatekst({"0", "100", "45700,375", "45700,4", "Tandlæge", "", "15"});
    const QString andenDag = SkrivKommatekst({"0", "000", "45701,5", "45701,6", "Frokost", "", "0"});
    const QByteArray bytes = sagsfilBytes({"45700=" + SkrivKommatekst({ti}), "45701=" + SkrivKommatekst({andenDag}),
                                           "45700=" + SkrivKommatekst({ni})});
    env.writeFile(QStringLiteral("data/Brugerdata/kalender.dat"), bytes);
    const TSagsfilUndersoegelse u = UndersoegSagsfil(mappe + QStringLiteral("kalender.dat"), TSagsfilArt::Kalender);
    EXPECT_TRUE(u.hvad.contains(QStringLiteral("linje 3: dagen 45700 står der allerede (linje 1)"))) << u.hvad.toStdString();

    ScriptetSvarer nej;
    nej.svar(IDNO);
    EXPECT_FALSE(TjekKalenderfiler(nej));
    ASSERT_EQ(nej.spurgt().size(), 1u);
    EXPECT_TRUE(nej.spurgt()[0].tekst.contains(QStringLiteral("dagen 45700 står der allerede")));
    EXPECT_EQ(test::laesFil(mappe + QStringLiteral("kalender.dat")), bytes);

    ScriptetSvarer ja;
    ja.svar(IDYES);
    EXPECT_TRUE(TjekKalenderfiler(ja));
    IndlaesKalender();
    EXPECT_EQ(KalenderposterPaaDag(Kalenderliste().Aftaler, 45700), QStringList({ni, ti}));
    EXPECT_EQ(KalenderposterPaaDag(Kalenderliste().Aftaler, 45701), QStringList({andenDag}));
    EXPECT_EQ(Kalenderliste().Aftaler.size(), 2);
    EXPECT_TRUE(UndersoegSagsfil(mappe + QStringLiteral("kalender.dat"), TSagsfilArt::Kalender).hvad.isEmpty());
}

// A note's day written twice: the notes read a day's first line, so the note of its second could
// not be seen. The program's start names it; "Nej" leaves the file; "Ja" keeps both notes' lines as
// the day's one note, the first's lines first.
TEST_F(SagsfilSkadeTest, EnNotedagSkrevetToGangeSkjulerIngenNote) {
    const QString fil = env.dataFolder() + QStringLiteral("Brugerdata/noter.dat");
    const QByteArray bytes = sagsfilBytes({"45700=" + SkrivKommatekst({"Ring til banken", "Kl. 10"}),
                                           "45701=" + SkrivKommatekst({"Frokost"}),
                                           "045700=" + SkrivKommatekst({"Betal moms"})});
    env.writeFile(QStringLiteral("data/Brugerdata/noter.dat"), bytes);

    ScriptetSvarer nej;
    nej.svar(IDNO);
    EXPECT_FALSE(TjekKalenderfiler(nej));
    ASSERT_EQ(nej.spurgt().size(), 1u);
    EXPECT_TRUE(nej.spurgt()[0].tekst.contains(QStringLiteral("linje 3: dagen 45700 står der allerede (linje 1); dens note "
                                                              "skjules")))
        << nej.spurgt()[0].tekst.toStdString();
    EXPECT_EQ(test::laesFil(fil), bytes);
    EXPECT_THROW(LaesNoter(), FileError);

    ScriptetSvarer ja;
    ja.svar(IDYES);
    EXPECT_TRUE(TjekKalenderfiler(ja));
    EXPECT_EQ(LaesNoter(), (QStringList{"45700=" + SkrivKommatekst({"Ring til banken", "Kl. 10", "Betal moms"}),
                                        "45701=" + SkrivKommatekst({"Frokost"})}));
}

// What an older version wrote is no damage, and "Ja" keeps every record whose identity can be read
// whatever else the file lost: a case with a control character pasted into its notes (alone: no
// question; beside a cut last line: kept), an activity whose start or marks are garbage (kept
// without them), a calendar day or reminder day with an entry that cannot be read (its other
// entries kept), a case or activity whose number an earlier one has (kept under the next number
// none has had, noted as used). Each file goes through the opening's check and "Ja", then its reader.
TEST_F(SagsfilSkadeTest, HvadDerKanLaesesBeholdesVedToSlagsSkade) {
    const std::vector<SagsfilEksempel> eks = sagsfilEksempler();
    const QString sagMedKontroltegn = SkrivKommatekst({"3", "Flytning", "", "", SkrivKommatekst({QStringLiteral("Ring\x0B") + QChar(0x1F) + QStringLiteral("til")}),
                                                       "", "", "", "", "", "", "", ""});
    const auto aktivitet = [](const char* start, const char* markeringer) {
        return SkrivKommatekst({"3", "Skrald", "Møde", "0", start, "45700,5", "0", "", "1001", "", "", "", markeringer, "Noter", "", ""});
    };
    const QString god = SkrivKommatekst({"0", "100", "45702,4", "45702,5", "Møde", "", "15"});
    const QString godAlarm = SkrivKommatekst({"0", "45702,4", "45702,4", "45702,5", "Møde", ""});
    struct Tilfaelde {
        const char* navn;
        TSagsfilArt art;
        const char* fil;
        QByteArray bytes;
        const char* fund; // empty: no damage, no question
        QStringList efter; // the lines the reader gets after "Ja"
        const char* brugtFil = nullptr; // the used numbers' file, before and after
        QByteArray brugtFoer = {};
        QStringList brugtEfter = {};
    };
    const QString andenRevision = SkrivKommatekst({"2", "Anden revision", "", "", "Noter", "", "", "", "", "", "", "", ""});
    const Tilfaelde tilfaelde[] = {
        {"en ældre versions sag med kontroltegn", TSagsfilArt::Sager, "sager.dat",
         sagsfilBytes(eks[0].linjer + QStringList{sagMedKontroltegn}), "", eks[0].linjer + QStringList{sagMedKontroltegn}},
        {"en sag med kontroltegn og en afskåret sidste linje", TSagsfilArt::Sager, "sager.dat",
         sagsfilBytes(eks[0].linjer + QStringList{sagMedKontroltegn}) + "Sag uden", "mangler sin linjeafslutning",
         eks[0].linjer + QStringList{sagMedKontroltegn}},
        {"en sag skrevet to gange og en afskåret sidste linje", TSagsfilArt::Sager, "sager.dat",
         sagsfilBytes(eks[0].linjer + QStringList{andenRevision}) + "Sag uden",
         "linje 3: nummeret 2 står der allerede (linjen beholdes med et nyt nummer)",
         eks[0].linjer + QStringList{SaetFelt(andenRevision, 0, QStringLiteral("8"))}, "sagsnr.dat", "1\r\n2\r\n7\r\n",
         {"1", "2", "7", "8"}},
        {"en aktivitet skrevet to gange og en linje med NUL", TSagsfilArt::Aktiviteter, "aktivitet.dat",
         sagsfilBytes(eks[1].linjer + QStringList{aktivitet("45700,4", "1")}) + QByteArray("\0\r\n", 3) +
             sagsfilBytes({SaetFelt(aktivitet("45700,4", "1"), 1, QStringLiteral("Igen"))}),
         "nummeret 3 står der allerede (linjen beholdes med et nyt nummer)",
         eks[1].linjer + QStringList{aktivitet("45700,4", "1"), SaetFelt(SaetFelt(aktivitet("45700,4", "1"), 1, QStringLiteral("Igen")), 0, QStringLiteral("4"))},
         "aktivitetnr.dat", "", {"4"}},
        {"en aktivitet med skrald i starten og en afskåret sidste linje", TSagsfilArt::Aktiviteter, "aktivitet.dat",
         sagsfilBytes(eks[1].linjer + QStringList{aktivitet("i morgen", "110000")}) + "4,Afsk",
         "tidspunktet \"i morgen\" er ikke et tidspunkt (aktiviteten beholdes uden det)",
         eks[1].linjer + QStringList{aktivitet("", "110000"), "4,Afsk"}},
        {"en aktivitet med skrald i markeringerne og en linje med NUL", TSagsfilArt::Aktiviteter, "aktivitet.dat",
         sagsfilBytes(eks[1].linjer + QStringList{aktivitet("45700,4", "1x0")}) + QByteArray("5,\0\r\n", 5),
         "markeringerne \"1x0\" er ikke en række af 0 og 1 (aktiviteten beholdes uden dem)",
         eks[1].linjer + QStringList{aktivitet("45700,4", "")}},
        {"en kalenderdag med en ulæselig aftale", TSagsfilArt::Kalender, "kalender.dat",
         sagsfilBytes(eks[2].linjer + QStringList{"45702=" + SkrivKommatekst({god, "0,100,45702"})}),
         "en post har 3 felter i stedet for 7", eks[2].linjer + QStringList{"45702=" + SkrivKommatekst({god})}},
        {"en påmindelsesdag med et ulæseligt tidspunkt", TSagsfilArt::Alarmer, "alarm.dat",
         sagsfilBytes(eks[3].linjer + QStringList{"45702=" + SkrivKommatekst({SkrivKommatekst({"0", "snart", "45702,4", "45702,5", "X", ""}), godAlarm})}),
         "tidspunktet \"snart\" er ikke et tidspunkt", eks[3].linjer + QStringList{"45702=" + SkrivKommatekst({godAlarm})}},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        const QString mappe = env.root() + QStringLiteral("saet/");
        QDir(mappe).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(mappe));
        const QString fil = mappe + QString::fromLatin1(t.fil);
        env.writeFile(QStringLiteral("saet/") + QString::fromLatin1(t.fil), t.bytes);
        if (t.brugtFil && !t.brugtFoer.isEmpty()) env.writeFile(QStringLiteral("saet/") + QString::fromLatin1(t.brugtFil), t.brugtFoer);
        ScriptetSvarer ja;
        ja.svar(IDYES);
        EXPECT_TRUE(TjekSagsfiler({{fil, t.art}}, QStringLiteral("i mappen"), QStringLiteral("Nej"), ja));
        if (*t.fund == '\0') {
            EXPECT_TRUE(ja.spurgt().empty()) << ja.spurgt().front().tekst.toStdString();
        } else {
            ASSERT_EQ(ja.spurgt().size(), 1u);
            EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QString::fromUtf8(t.fund))) << ja.spurgt()[0].tekst.toStdString();
            EXPECT_EQ(QDir(mappe).entryList({QStringLiteral("beskadiget_*")}, QDir::Files).size(), 1);
        }
        QStringList efter;
        try {
            efter = LaesSagsfil(fil, t.art);
        } catch (const FileError& f) {
            ADD_FAILURE() << f.message().toStdString();
        }
        EXPECT_EQ(efter.join(u'\n').toStdString(), t.efter.join(u'\n').toStdString());
        if (t.brugtFil)
            EXPECT_EQ(LaesTekstfilEllerTom(mappe + QString::fromLatin1(t.brugtFil)).join(u' ').toStdString(),
                      t.brugtEfter.join(u' ').toStdString());
    }
    QDir(env.root() + QStringLiteral("saet/")).removeRecursively();
}
