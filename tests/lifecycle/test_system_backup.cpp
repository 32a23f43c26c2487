// The system backup of the whole data folder and its restore: the parts and their names, the
// descriptor, a restore that replaces only what the backup holds, and archives that are refused.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/saetfiler.h"
#include "foundation/dates.h"
#include "foundation/file_lock.h"
#include "foundation/message_box.h"
#include "ledger/debkred_postings.h"
#include "lifecycle/arkiv_laeser.h"
#include "lifecycle/backup_archive.h"
#include "ledger/engine_fixture.h"
#include "ledger/posting_journal.h"
#include "lifecycle/restored_names.h"
#include "lifecycle/system_backup.h"
#include "reports/journal_printout.h"
#include "reports/report_lines.h"
#include "sets/folder_steps.h"
#include "sets/set_files.h"
#include "cards_items/card_documents.h"
#include "cards_items/card_file.h"
#include "cards_items/card_lists.h"
#include "cards_items/forms/document_list.h"
#include "cards_items/forms/frm_kort.h"
#include "cases_calendar/cases.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/faktura_rec.h"
#include "foundation/record_lists.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "layouts/document_elements.h"
#include "layouts/document_output.h"
#include "layouts/print_job.h"
#include "layouts/render.h"
#include "layouts/render_fixture.h"
#include "lifecycle/egenskab_fixture.h"
#include "lifecycle/forms/frm_e.h"
#include "platform/reg_ini.h"
#include <QComboBox>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

using namespace kvist;

namespace {

class SystemBackupTest : public ::testing::Test {
protected:
    test::TempEnvironment env;
    QString data, maal;

    void SetUp() override {
        data = env.dataFolder();
        maal = env.root() + QStringLiteral("usb/");
        QDir().mkpath(maal);
        skriv(QStringLiteral("1/regnskab.dat"), "Navn=Alfa ApS\r\n");
        skriv(QStringLiteral("1/1010.dat"), QByteArray(96, 'a'));
        skriv(QStringLiteral("2/regnskab.dat"), "Navn=Beta: \"B\"/C\r\n");
        skriv(QStringLiteral("2/kladde.dat"), "linje\r\n");
        skriv(QStringLiteral("4/regnskab.dat"), "Navn=Delta\r\n");
        skriv(QStringLiteral("0/regnskab.dat"), "Navn=Skrivebeskyttet\r\n");
        skriv(QStringLiteral("Backup/gammel.bck"), "kopi");
        skriv(QStringLiteral("Brugerdata/Kvist.log"), "log");
        skriv(QStringLiteral("Formularer/Standardfaktura.fds"), QByteArray(40000, 'f'));
    }

    void skriv(const QString& rel, const QByteArray& bytes) const {
        env.writeFile(QStringLiteral("data/") + rel, bytes);
    }
    // The files of the data folder; the moment in the name of a replaced set's folder kept under
    // "Backup" is written "<tid>".
    // Restores the backup answering Yes to the restore and svar to the question about a linked year:
    // that question asked or not, with its caption, icon and text, and the restore whole or not.
    void gendanMedAarsspoergsmaal(const QString& ydre, int svar, bool spurgt, bool gendannet, const QString& tekst) {
        ScriptetSvarer svarer;
        svarer.svar(IDYES);
        svarer.svar(svar);
        const TSystemGendannelse g = SystemBackupRestore(ydre, data, svarer);
        EXPECT_EQ(g.helt(), gendannet) << svarer.beskeder().join(u'\n').toStdString();
        ASSERT_EQ(svarer.spurgt().size(), spurgt ? 2u : 1u) << svarer.beskeder().join(u'\n').toStdString();
        if (!spurgt) return;
        EXPECT_EQ(svarer.spurgt()[1].titel, QStringLiteral("Advarsel"));
        EXPECT_EQ(svarer.spurgt()[1].flag, unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        EXPECT_EQ(svarer.spurgt()[1].tekst, tekst);
    }

    QMap<QString, QByteArray> dataFiler() const {
        static const QRegularExpression tid(QStringLiteral("^(Backup/\\d+_[^/]*_)\\d{6}-\\d{6}/"));
        QMap<QString, QByteArray> m;
        const QMap<QString, QByteArray> alle = test::FilerIMappe(data);
        for (auto it = alle.cbegin(); it != alle.cend(); ++it)
            m[QString(it.key()).replace(tid, QStringLiteral("\\1<tid>/"))] = it.value();
        return m;
    }
    QString backup(ScriptetSvarer& svarer) { return SystemBackupCreate(data, maal, svarer); }
};

TEST_F(SystemBackupTest, EverySetFolderFromOneAndEverySharedFolderBecomesAPart) {
    ScriptetSvarer svarer;
    const QString ydre = backup(svarer);
    const QString d = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    ASSERT_EQ(ydre, maal + QStringLiteral("KvistSystemKopi_") + d + QStringLiteral("_1.sbck"));
    EXPECT_TRUE(svarer.spurgt().empty()) << svarer.beskeder().join(u'\n').toStdString();
    // Only the outer archive and its descriptor are left.
    EXPECT_EQ(QDir(maal).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("KvistSystemKopi_") + d + QStringLiteral("_1.ID"),
                           QFileInfo(ydre).fileName()}));

    const QStringList id = test::LaesTekstlinjer(SystemBackupDescriptor(ydre));
    ASSERT_EQ(id.size(), 3);
    EXPECT_EQ(id[0], QStringLiteral("Version=4"));
    EXPECT_EQ(id[1],
              QStringLiteral(
                  "Parts=\"Alfa ApS\",\"Beta: \"\"B\"\"/C\",Delta,Backup,Brugerdata,Dokumenter,Formularer"));
    EXPECT_TRUE(id[2].startsWith(QStringLiteral("Creation date=") +
                                 QDate::currentDate().toString(QStringLiteral("ddMMyy-"))));

    // The outer archive, read by the layout alone: the parts (named by folder, set name, day and
    // number; "Dokumenter" is missing and still has its empty part) and the list of them.
    const test::UafhArkiv a = test::LaesUafhaengigt(ydre.toStdString());
    QStringList navne;
    std::map<QString, std::string> indhold;
    for (const test::UafhFil& f : a.filer) {
        const QString n = QString::fromStdString(f.navn).section(u'/', -1);
        navne << n;
        indhold[n] = f.data;
    }
    const QString s = u'_' + d + QStringLiteral("_1");
    const QString smaa = QStringLiteral("kvistsystemkopi") + s;
    EXPECT_EQ(navne, (QStringList{QStringLiteral("1_alfa aps") + s + QStringLiteral(".bck"),
                                  QStringLiteral("2_beta bc") + s + QStringLiteral(".bck"),
                                  QStringLiteral("4_delta") + s + QStringLiteral(".bck"),
                                  QStringLiteral("backup") + s + QStringLiteral(".sbck"),
                                  QStringLiteral("brugerdata") + s + QStringLiteral(".sbck"),
                                  QStringLiteral("dokumenter") + s + QStringLiteral(".sbck"),
                                  QStringLiteral("formularer") + s + QStringLiteral(".sbck"),
                                  smaa + QStringLiteral(".flst")}));
    const QStringList liste = QString::fromStdString(indhold[smaa + QStringLiteral(".flst")])
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(liste.size(), 7);
    EXPECT_TRUE(liste[1].endsWith(QStringLiteral("/2_Beta BC") + s + QStringLiteral(".bck")))
        << liste[1].toStdString();

    // A second backup the same day takes the next number.
    EXPECT_TRUE(backup(svarer).endsWith(QStringLiteral("_2.sbck")));
}

// With twenty backups of the day, number 20 is replaced only when the user says yes; No leaves it
// and its descriptor as they were and makes nothing.
TEST_F(SystemBackupTest, TheTwentiethBackupOfTheDayIsReplacedOnlyWhenTheUserSaysSo) {
    const QString d = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    const auto navn = [&](int n, const char* endelse) {
        return maal + QStringLiteral("KvistSystemKopi_%1_%2%3").arg(d).arg(n).arg(QLatin1String(endelse));
    };
    for (int n = 1; n <= 20; ++n) {
        env.writeFile(QStringLiteral("usb/") + QFileInfo(navn(n, ".sbck")).fileName(), "gammel " + QByteArray::number(n));
        env.writeFile(QStringLiteral("usb/") + QFileInfo(navn(n, ".ID")).fileName(), "Version=4\r\n");
    }
    const QMap<QString, QByteArray> foer = test::FilerIMappe(maal);
    ScriptetSvarer nej;
    nej.svar(IDNO);
    EXPECT_TRUE(backup(nej).isEmpty());
    ASSERT_EQ(nej.spurgt().size(), 1u);
    EXPECT_EQ(nej.spurgt()[0].tekst, QStringLiteral("Sikkerhedskopien %1 findes allerede. Vil du erstatte den?")
                                         .arg(QDir::toNativeSeparators(navn(20, ".sbck"))));
    EXPECT_EQ(nej.spurgt()[0].flag, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(test::FilerIMappe(maal), foer);

    ScriptetSvarer ja;
    ja.svar(IDYES);
    EXPECT_EQ(backup(ja), navn(20, ".sbck"));
    EXPECT_EQ(ja.spurgt().size(), 1u);
    EXPECT_NE(test::laesFil(navn(20, ".sbck")), QByteArray("gammel 20"));
    EXPECT_TRUE(test::LaesTekstlinjer(navn(20, ".ID")).value(1).startsWith(QStringLiteral("Parts=")));
    EXPECT_EQ(test::laesFil(navn(19, ".sbck")), QByteArray("gammel 19"));
}

TEST_F(SystemBackupTest, ARestoreReplacesWhatTheBackupHoldsAndKeepsTheRest) {
    skriv(QStringLiteral("1/regnskab.dat"), "Navn=Alfa ApS\r\nOprettet=45000,5\r\n");
    ScriptetSvarer svarer;
    const QString ydre = backup(svarer);
    ASSERT_FALSE(ydre.isEmpty());
    const QMap<QString, QByteArray> foer = dataFiler();

    skriv(QStringLiteral("1/1010.dat"), QByteArray(192, 'x'));
    skriv(QStringLiteral("1/ny.dat"), "kommer efter kopien");
    // A journal saved after the backup.
    skriv(QStringLiteral("1/Efter.kla"), "gemt efter kopien");
    QDir(data + QStringLiteral("2")).removeRecursively();
    // A set made since the backup, bearing the stamp of set 1 (a copy of it).
    skriv(QStringLiteral("5/regnskab.dat"), "Navn=Nyere\r\nOprettet=45000,5\r\n");
    skriv(QStringLiteral("0/status.dat"), "AntalPoster=0\r\n");
    skriv(QStringLiteral("Backup/ny.bck"), "ny");

    ScriptetSvarer gendan;
    gendan.svar(IDYES);
    const TSystemGendannelse g = SystemBackupRestore(ydre, data, gendan);
    ASSERT_TRUE(g.helt()) << gendan.beskeder().join(u'\n').toStdString();
    // Real parts are named by their sets.
    EXPECT_EQ(g.gendannet, (QStringList{QStringLiteral("Alfa ApS (mappe 1)"), QStringLiteral("Beta: \"B\"/C (mappe 2)"),
                                        QStringLiteral("Delta (mappe 4)"), QStringLiteral("Backup"),
                                        QStringLiteral("Brugerdata"), QStringLiteral("Dokumenter"),
                                        QStringLiteral("Formularer")}));
    EXPECT_EQ(SystemGendannelsesTekst(g),
              QStringLiteral("Gendannelsen af regnskaber, brugerdata, dokumenter og formularer er afsluttet."));
    // The question says what is replaced, where the replaced sets are kept and which sets stay;
    // afterwards the set that shares a restored set's stamp is told.
    ASSERT_EQ(gendan.spurgt().size(), 2u) << gendan.beskeder().join(u'\n').toStdString();
    EXPECT_EQ(gendan.spurgt()[0].titel, QStringLiteral("Gendan fra systemsikkerhedskopi"));
    EXPECT_EQ(gendan.spurgt()[0].flag, unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
    EXPECT_EQ(gendan.spurgt()[0].tekst,
              QStringLiteral("Regnskaber, brugerdata, dokumenter og formularer på computeren/enheden overskrives af "
                             "dem i systemsikkerhedskopien. Intet slettes: regnskaber og filer, som "
                             "systemsikkerhedskopien ikke indeholder, bliver liggende.\r\rDisse regnskaber "
                             "erstattes af udgaven i systemsikkerhedskopien. Deres nuværende mapper gemmes i mappen ") +
                  QDir::toNativeSeparators(data + QStringLiteral("Backup")) +
                  QStringLiteral(":\rAlfa ApS (mappe 1)\rDelta (mappe 4)\r\rDisse regnskaber er ikke "
                                 "i systemsikkerhedskopien og bliver liggende:\rNyere (mappe 5)\r\rØnsker du at "
                                 "fortsætte?"));
    EXPECT_EQ(gendan.spurgt()[1].flag, unsigned(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(g.sammeStempel,
              QStringList{QStringLiteral("Regnskabet Nyere (mappe 5) er ikke i systemsikkerhedskopien og har samme "
                                         "oprettelsestidspunkt som det gendannede regnskab Alfa ApS (mappe 1). "
                                         "Kvistborg kan ikke skelne de to fra hinanden som regnskabsår. Er det ene en "
                                         "ældre kopi af det andet, bør du flytte det ud af datamappen.")});
    EXPECT_EQ(gendan.spurgt()[1].tekst, g.sammeStempel.first());
    // The set opened afterwards is the highest the backup held, not the one left in place.
    EXPECT_EQ(g.aabnes(data), data + QStringLiteral("4/"));

    QMap<QString, QByteArray> forventet = foer;
    // Folders the backup does not hold are kept; restored files bear lower-case names but for the
    // program's own.
    forventet[QStringLiteral("5/regnskab.dat")] = "Navn=Nyere\r\nOprettet=45000,5\r\n";
    forventet[QStringLiteral("0/status.dat")] = "AntalPoster=0\r\n";
    // A shared folder keeps the files its part does not hold; a set folder is replaced whole.
    forventet[QStringLiteral("Backup/ny.bck")] = "ny";
    QMap<QString, QByteArray> nu;
    const QMap<QString, QByteArray> alle = dataFiler();
    for (auto it = alle.cbegin(); it != alle.cend(); ++it)
        nu[it.key()] = it.value();
    QMap<QString, QByteArray> smaaForventet;
    for (auto it = forventet.cbegin(); it != forventet.cend(); ++it) {
        const QString k = it.key();
        // Files the program names with capitals get that spelling back.
        const bool kept = k.startsWith(QStringLiteral("0/")) || k.startsWith(QStringLiteral("5/")) ||
                          k == QStringLiteral("Backup/ny.bck") || k == QStringLiteral("Brugerdata/Kvist.log") ||
                          k == QStringLiteral("Formularer/Standardfaktura.fds");
        smaaForventet[kept ? k : k.section(u'/', 0, 0) + u'/' + k.section(u'/', 1).toLower()] = it.value();
    }
    // Each replaced set folder is kept whole under "Backup", the journal saved after the backup too.
    smaaForventet[QStringLiteral("Backup/1_Alfa ApS_<tid>/regnskab.dat")] = "Navn=Alfa ApS\r\nOprettet=45000,5\r\n";
    smaaForventet[QStringLiteral("Backup/1_Alfa ApS_<tid>/1010.dat")] = QByteArray(192, 'x');
    smaaForventet[QStringLiteral("Backup/1_Alfa ApS_<tid>/ny.dat")] = "kommer efter kopien";
    smaaForventet[QStringLiteral("Backup/1_Alfa ApS_<tid>/Efter.kla")] = "gemt efter kopien";
    smaaForventet[QStringLiteral("Backup/4_Delta_<tid>/regnskab.dat")] = "Navn=Delta\r\n";
    EXPECT_EQ(nu, smaaForventet);
    ASSERT_EQ(g.erstattet.size(), 2);
    EXPECT_TRUE(g.erstattet[0].startsWith(data + QStringLiteral("Backup/1_Alfa ApS_"))) << g.erstattet[0].toStdString();
    EXPECT_TRUE(QFileInfo::exists(g.erstattet[0] + QStringLiteral("Efter.kla")));
    // Nothing of the work is left in the data folder.
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"0", "1", "2", "4", "5", "Backup", "Brugerdata", "Dokumenter", "Formularer"}));
    EXPECT_EQ(HoejesteRegnskabsmappe(data), data + QStringLiteral("5/"));
}

TEST_F(SystemBackupTest, TheDescriptorsVersionIsComparedAsANumber) {
    struct Tilfaelde {
        const char* navn;
        QByteArray tekst;
        bool gyldig;
        bool nyere;
    };
    const Tilfaelde tilfaelde[] = {
        {"version 4", "Version=4\r\nParts=Alfa,Backup\r\nCreation date=131226-10:11:12\r\n", true, false},
        {"version 3", "Version=3\r\nParts=Alfa\r\n", true, false},
        {"version 5", "Version=5\r\nParts=Alfa\r\n", false, true},
        {"version 10", "Version=10\r\nParts=Alfa\r\n", false, true},
        {"ingen version", "Parts=Alfa\r\n", false, true},
        {"ingen dele", "Version=4\r\nParts=\r\n", false, false},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        const QString fil = env.writeFile(QStringLiteral("id/x.ID"), t.tekst);
        const TSystemBackupInfo info = LaesSystemBackupInfo(fil);
        EXPECT_EQ(info.gyldig, t.gyldig);
        if (t.gyldig) continue;
        const QString ugyldig =
            QDir::toNativeSeparators(fil) + QStringLiteral(" er ikke en gyldig sikkerhedskopi.");
        EXPECT_EQ(info.fejl,
                  t.nyere ? ugyldig + QStringLiteral(" Filen er i et nyere format og kan ikke indlæses i "
                                                     "denne version af Kvistborg.")
                          : ugyldig);
    }
    const TSystemBackupInfo info =
        LaesSystemBackupInfo(env.writeFile(QStringLiteral("id/y.ID"), tilfaelde[0].tekst));
    EXPECT_EQ(info.dele, (QStringList{QStringLiteral("Alfa"), QStringLiteral("Backup")}));
    EXPECT_EQ(info.oprettet, QStringLiteral("131226-10:11:12"));
    EXPECT_FALSE(LaesSystemBackupInfo(env.root() + QStringLiteral("mangler.ID")).gyldig);
}

// An outer archive built by hand around parts: a descriptor, the list file and the parts.
QString hjemmelavet(const QString& mappe, const QList<QPair<QString, QByteArray>>& dele) {
    QTemporaryDir tmp;
    QStringList liste, filer;
    for (const auto& [navn, bytes] : dele) {
        const QString f = tmp.path() + u'/' + navn;
        QFile ud(f);
        EXPECT_TRUE(ud.open(QIODevice::WriteOnly));
        ud.write(bytes);
        filer << f;
        liste << QStringLiteral("C:\\Kopi\\") + navn;
    }
    const QString flst = tmp.path() + QStringLiteral("/Hjemme_1.flst");
    QFile l(flst);
    EXPECT_TRUE(l.open(QIODevice::WriteOnly));
    l.write(liste.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    l.close();
    filer << flst;
    const QString ydre = mappe + QStringLiteral("Hjemme_1.sbck");
    TBackupFile bf;
    EXPECT_TRUE(bf.Backup(filer, ydre));
    QFile id(mappe + QStringLiteral("Hjemme_1.ID"));
    EXPECT_TRUE(id.open(QIODevice::WriteOnly));
    id.write("Version=4\r\nParts=x\r\n");
    return ydre;
}

// A part archive of one file.
QByteArray delMed(const QString& navn, const QByteArray& bytes) {
    QTemporaryDir tmp;
    QFile f(tmp.path() + u'/' + navn);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    TBackupFile bf;
    EXPECT_TRUE(bf.Backup({f.fileName()}, tmp.path() + QStringLiteral("/del.bck")));
    return test::laesFil(tmp.path() + QStringLiteral("/del.bck"));
}

// Archives travel by e-mail: a part whose name leads anywhere but a set folder or a shared folder,
// an outer archive that cannot be unpacked, or a No leaves the data folder as it was.
TEST_F(SystemBackupTest, ASuspectArchiveOrANoLeavesTheDataFolderAsItWas) {
    const QByteArray del = delMed(QStringLiteral("regnskab.dat"), "Navn=Ond\r\n");
    struct Tilfaelde {
        const char* navn;
        QList<QPair<QString, QByteArray>> dele;
        int svar;
        QString besked; // the start of the message told
    };
    const QString ugyldig = QStringLiteral(" er ikke en gyldig sikkerhedskopi.");
    const Tilfaelde tilfaelde[] = {
        {"mappe uden for datamappen",
         {{QStringLiteral("1_a_1.bck"), del}, {QStringLiteral(".._a_1.bck"), del}},
         IDYES,
         ugyldig},
        {"fremmed mappe", {{QStringLiteral("Programmer_1.sbck"), del}}, IDYES, ugyldig},
        {"svaret nej", {{QStringLiteral("1_a_1.bck"), del}}, IDNO, QString()},
    };
    const QMap<QString, QByteArray> foer = dataFiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        const QString ydre = hjemmelavet(maal, t.dele);
        ScriptetSvarer svarer;
        svarer.svar(t.svar);
        EXPECT_FALSE(SystemBackupRestore(ydre, data, svarer).koert);
        EXPECT_EQ(dataFiler(), foer);
        // A suspect archive is refused before the user is asked anything.
        if (!t.besked.isEmpty()) {
            ASSERT_EQ(svarer.spurgt().size(), 1u);
            EXPECT_TRUE(svarer.spurgt()[0].tekst.endsWith(t.besked))
                << svarer.spurgt()[0].tekst.toStdString();
        }
    }
    // A damaged outer archive.
    const QString ydre = hjemmelavet(maal, {{QStringLiteral("1_a_1.bck"), del}});
    QFile f(ydre);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(f.size() - 30);
    f.write(QByteArray(26, '\xFF'));
    f.close();
    ScriptetSvarer svarer;
    svarer.svar(IDYES);
    const TSystemGendannelse g = SystemBackupRestore(ydre, data, svarer);
    EXPECT_FALSE(g.koert);
    EXPECT_EQ(SystemGendannelsesTekst(g),
              QStringLiteral("Gendannelsen af regnskaber, brugerdata, dokumenter og formularer blev ikke gennemført."));
    EXPECT_EQ(dataFiler(), foer);
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt()[0].tekst.startsWith(QStringLiteral("Kvistborg kunne ikke udpakke filen ")));
}

// A part that cannot be unpacked, or whose set another program has open, is told, and its folder
// stays as it was; the other parts are restored, and the restore ends saying which were and which
// were not, never with the text of a whole restore.
TEST_F(SystemBackupTest, APartThatCannotBeRestoredLeavesItsFolderAsItWas) {
    const QString ydre = hjemmelavet(
        maal, {{QStringLiteral("1_a_1.bck"), QByteArray("ikke et arkiv")},
               {QStringLiteral("2_b_1.bck"), delMed(QStringLiteral("kladde.dat"), "ny")},
               {QStringLiteral("4_d_1.bck"), delMed(QStringLiteral("regnskab.dat"), "Navn=Ny Delta\r\n")}});
    FilLaas andet;
    QString fejl;
    ASSERT_TRUE(LaasRegnskab(data + QStringLiteral("2/"), QStringLiteral("Beta"), andet, fejl))
        << fejl.toStdString();
    const QMap<QString, QByteArray> foer = dataFiler();

    ScriptetSvarer svarer;
    svarer.svar(IDYES);
    const TSystemGendannelse g = SystemBackupRestore(ydre, data, svarer);
    EXPECT_TRUE(g.koert);
    EXPECT_FALSE(g.helt());
    // Each set by the name in its folder: the restored one's new name, the others' as they were.
    EXPECT_EQ(g.gendannet, QStringList{QStringLiteral("Ny Delta (mappe 4)")});
    EXPECT_EQ(g.ikkeGendannet, (QStringList{QStringLiteral("Alfa ApS (mappe 1)"), QStringLiteral("Beta: \"B\"/C (mappe 2)")}));
    EXPECT_EQ(SystemGendannelsesTekst(g),
              QStringLiteral("Gendannelsen af regnskaber, brugerdata, dokumenter og formularer blev kun delvist "
                             "gennemført.\r\rGendannet: Ny Delta (mappe 4)\rIkke gendannet (som før gendannelsen): "
                             "Alfa ApS (mappe 1), Beta: \"B\"/C (mappe 2)"));
    const QStringList beskeder = svarer.beskeder();
    ASSERT_EQ(beskeder.size(), 3) << beskeder.join(u'\n').toStdString();
    EXPECT_TRUE(beskeder[1].startsWith(QStringLiteral("Kvistborg kunne ikke udpakke filen ")));
    EXPECT_TRUE(beskeder[1].contains(QStringLiteral("1_a_1.bck")));
    EXPECT_TRUE(beskeder[1].endsWith(QStringLiteral("Forsøg at indlæse systemsikkerhedskopien igen.")));
    EXPECT_TRUE(beskeder[2].contains(QStringLiteral("Beta"))) << beskeder[2].toStdString();

    QMap<QString, QByteArray> forventet = foer;
    forventet[QStringLiteral("4/regnskab.dat")] = "Navn=Ny Delta\r\n";
    forventet[QStringLiteral("Backup/4_Delta_<tid>/regnskab.dat")] = "Navn=Delta\r\n";
    EXPECT_EQ(dataFiler(), forventet);
}

// A replaced year whose linked next year the backup does not hold is asked about as a set restore
// asks, naming the set: No restores nothing. A next year the backup holds too is not asked about.
TEST_F(SystemBackupTest, AReplacedYearWhoseNextYearStaysIsAskedAbout) {
    skriv(QStringLiteral("1/regnskab.dat"), "Navn=Alfa ApS\r\nOprettet=45000,5\r\n");
    skriv(QStringLiteral("4/regnskab.dat"), "Navn=Delta\r\nOprettet=45300,5\r\n");
    ScriptetSvarer stille;
    const QString ydre = backup(stille);
    ASSERT_FALSE(ydre.isEmpty());
    // Made since the backup: a next year of Alfa ApS in folder 5.
    skriv(QStringLiteral("5/regnskab.dat"), "Navn=Alfa ApS 2\r\nOprettet=45400,5\r\n");
    struct Tilfaelde {
        const char* navn;
        QByteArray nytAar; // the stamp set 1's status names as its next year
        int svar;          // to the question about it
        bool spurgt, gendannet;
    };
    const Tilfaelde tilfaelde[] = {
        {"nyt år bliver, nej", "45400,5", IDNO, true, false},
        {"nyt år bliver, ja", "45400,5", IDYES, true, true},
        {"nyt år i kopien", "45300,5", IDYES, false, true},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        skriv(QStringLiteral("1/status.dat"), "NyOpretDato=" + t.nytAar + "\r\n");
        const QMap<QString, QByteArray> foer = dataFiler();
        gendanMedAarsspoergsmaal(ydre, t.svar, t.spurgt, t.gendannet,
                                 QStringLiteral("Alfa ApS (mappe 1):\r\rRegnskabet du er ved at overskrive hænger sammen med et "
                                                "andet (nyt) regnskabår der er blevet oprettet.\r\n\r\nEr der bogført i nyt "
                                                "regnskabsår efter denne sikkerhedskopi blev dannet, skal du muligvis også indlæse "
                                                "en sikkerhedskopi af det nye regnskabsår, for at bevare sammenhængen mellem "
                                                "regnskaberne.\r\n\r\nØnsker du at fortsætte?"));
        if (!t.gendannet) EXPECT_EQ(dataFiler(), foer);
        else EXPECT_EQ(test::laesFil(data + QStringLiteral("5/regnskab.dat")), "Navn=Alfa ApS 2\r\nOprettet=45400,5\r\n");
    }
}

// The same for a replaced year whose earlier year stays and is not closed: a closed earlier year, or
// one the backup holds too, is not asked about.
TEST_F(SystemBackupTest, AReplacedYearWhoseOpenEarlierYearStaysIsAskedAbout) {
    skriv(QStringLiteral("1/regnskab.dat"), "Navn=Alfa ApS\r\nOprettet=45400,5\r\n");
    skriv(QStringLiteral("4/regnskab.dat"), "Navn=Delta\r\nOprettet=45300,5\r\n");
    ScriptetSvarer stille;
    const QString ydre = backup(stille);
    ASSERT_FALSE(ydre.isEmpty());
    struct Tilfaelde {
        const char* navn;
        QByteArray gammeltAar; // the stamp set 1's status names as its earlier year
        QByteArray afsluttet;  // folder 5's status
        int svar;              // to the question about it
        bool spurgt, gendannet;
    };
    const Tilfaelde tilfaelde[] = {
        {"open earlier year stays, no", "45100,5", "", IDNO, true, false},
        {"open earlier year stays, yes", "45100,5", "", IDYES, true, true},
        {"closed earlier year stays", "45100,5", "Afsluttet=1\r\n", IDYES, false, true},
        {"earlier year in the backup", "45300,5", "", IDYES, false, true},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        // Made since the backup: an earlier year of Alfa ApS in folder 5, and the link to it.
        skriv(QStringLiteral("5/regnskab.dat"), "Navn=Alfa ApS 0\r\nOprettet=45100,5\r\n");
        skriv(QStringLiteral("5/status.dat"), t.afsluttet);
        skriv(QStringLiteral("1/status.dat"), "GlRegnskaber=\"" + t.gammeltAar + "\"\r\n");
        const QMap<QString, QByteArray> foer = dataFiler();
        gendanMedAarsspoergsmaal(ydre, t.svar, t.spurgt, t.gendannet,
                                 QStringLiteral("Alfa ApS (mappe 1):\r\rRegnskabet som du er ved at overskrive hænger sammen med "
                                                "et andet (gammelt) regnskabsår som endnu ikke er afsluttet.\r\n\r\nFor at "
                                                "bevare sammenhængende mellem de to regnskabsår, skal du muligvis også indlæse "
                                                "en sikkerhedskopi af det gamle regnskab.\r\n\r\nØnsker du at fortsætte?"));
        if (!t.gendannet) EXPECT_EQ(dataFiler(), foer);
        else EXPECT_EQ(test::laesFil(data + QStringLiteral("1/regnskab.dat")), "Navn=Alfa ApS\r\nOprettet=45400,5\r\n");
    }
}

// A restored year whose linked next year stays has that year count on from its own documents and
// from the restored year, as a set restore does; a next year the backup holds keeps its counters.
TEST_F(SystemBackupTest, ALinkedNextYearThatStaysCountsOnFromTheRestoredYear) {
    skriv(QStringLiteral("1/regnskab.dat"), "Navn=Alfa ApS\r\nOprettet=45000,5\r\n");
    skriv(QStringLiteral("4/regnskab.dat"), "Navn=Delta\r\nOprettet=45300,5\r\n");
    skriv(QStringLiteral("4/status.dat"), "SidsteFaktura=1\r\nSidsteSFakID=1\r\n");
    struct Tilfaelde {
        const char* navn;
        QByteArray nytAar;   // the stamp set 1's status names as its next year
        const char* mappe;   // that year's folder
        QByteArray statusEfter;
    };
    const Tilfaelde tilfaelde[] = {
        // Its own header has id 2 and number 4; the restored year has given number 3 and id 5.
        {"next year stays", "45400,5", "5",
         "SidsteFaktura=4\r\nHoejesteFak=4\r\nSidsteSFakID=5\r\nSidsteKoebsFak=0\r\nSidsteKFakID=0\r\n"
         "GlSidsteFaktura=3\r\n"},
        {"next year in the backup", "45300,5", "4", "SidsteFaktura=1\r\nSidsteSFakID=1\r\n"},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        skriv(QStringLiteral("1/status.dat"), "NyOpretDato=" + t.nytAar + "\r\nSidsteFaktura=3\r\nSidsteSFakID=5\r\n");
        QDir(data + QStringLiteral("5")).removeRecursively();
        ScriptetSvarer stille;
        const QString ydre = backup(stille);
        ASSERT_FALSE(ydre.isEmpty());
        // Made since the backup: the next year of Alfa ApS in folder 5, its counters run ahead of
        // its documents.
        skriv(QStringLiteral("5/regnskab.dat"), "Navn=Alfa ApS 2\r\nOprettet=45400,5\r\n");
        skriv(QStringLiteral("5/status.dat"), "SidsteFaktura=9\r\nHoejesteFak=9\r\nSidsteSFakID=1\r\n");
        TFakturaRec rec;
        rec.Id = 2;
        rec.Fakturanr = 4;
        TFakturaListe liste;
        liste.push_back(rec);
        SkrivFakturafil(data + QStringLiteral("5/fakturaer_s.dat"), liste);
        ScriptetSvarer svarer;
        svarer.svar(IDYES);
        svarer.svar(IDYES);
        const TSystemGendannelse g = SystemBackupRestore(ydre, data, svarer);
        ASSERT_TRUE(g.helt()) << svarer.beskeder().join(u'\n').toStdString();
        const QString status = data + QString::fromLatin1(t.mappe) + QStringLiteral("/status.dat");
        EXPECT_EQ(test::laesFil(status), t.statusEfter);
    }
}

// A restored year whose open earlier year stays counts on from that year, as a set restore does; a
// closed earlier year is left out.
TEST_F(SystemBackupTest, ARestoredYearCountsOnFromItsOpenEarlierYearThatStays) {
    skriv(QStringLiteral("5/regnskab.dat"), "Navn=Alfa 26\r\nOprettet=45400,5\r\n");
    skriv(QStringLiteral("5/status.dat"), "GlRegnskaber=\"45000,5\"\r\nSidsteFaktura=3\r\nSidsteSFakID=4\r\n");
    ScriptetSvarer stille;
    const QString ydre = backup(stille);
    ASSERT_FALSE(ydre.isEmpty());
    struct Tilfaelde {
        const char* navn;
        QByteArray afsluttet;
        const char* sidsteFaktura;
        const char* glSidsteFaktura;
    };
    const Tilfaelde tilfaelde[] = {{"earlier year open", "", "8", "8"},
                                   {"earlier year closed", "Afsluttet=1\r\n", "3", ""}};
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        // Made since the backup: the earlier year in folder 7, further on than the backup knew.
        skriv(QStringLiteral("7/regnskab.dat"), "Navn=Alfa 25\r\nOprettet=45000,5\r\n");
        skriv(QStringLiteral("7/status.dat"), t.afsluttet + "SidsteFaktura=8\r\nSidsteSFakID=9\r\n");
        ScriptetSvarer svarer;
        svarer.svar(IDYES);
        svarer.svar(IDYES);
        const TSystemGendannelse g = SystemBackupRestore(ydre, data, svarer);
        ASSERT_TRUE(g.helt()) << svarer.beskeder().join(u'\n').toStdString();
        const QString aar = data + QStringLiteral("5/");
        EXPECT_EQ(LaesStatusVaerdiIMappe(aar, QStringLiteral("SidsteFaktura")), QString::fromLatin1(t.sidsteFaktura));
        EXPECT_EQ(LaesStatusVaerdiIMappe(aar, QStringLiteral("GlSidsteFaktura")), QString::fromLatin1(t.glSidsteFaktura));
        EXPECT_EQ(LaesStatusVaerdiIMappe(data + QStringLiteral("7/"), QStringLiteral("SidsteFaktura")), QStringLiteral("8"));
    }
}

// A restored middle year of three whose open earlier year and next year both stay: the restored year
// counts on from the earlier one first, and the next year from the restored year as it then stands,
// as a set restore does, so the next year does not give again the numbers the earlier year has used.
TEST_F(SystemBackupTest, ARestoredMiddleYearPassesItsEarlierYearsCountersOnToItsNextYear) {
    skriv(QStringLiteral("5/regnskab.dat"), "Navn=Alfa 26\r\nOprettet=45400,5\r\n");
    skriv(QStringLiteral("5/status.dat"),
          "GlRegnskaber=\"45000,5\"\r\nNyOpretDato=45800,5\r\nSidsteFaktura=3\r\nSidsteSFakID=3\r\n");
    ScriptetSvarer stille;
    const QString ydre = backup(stille);
    ASSERT_FALSE(ydre.isEmpty());
    // Made since the backup: the open earlier year has given up to number 8; the next year has given
    // none of its own.
    skriv(QStringLiteral("7/regnskab.dat"), "Navn=Alfa 25\r\nOprettet=45000,5\r\n");
    skriv(QStringLiteral("7/status.dat"), "NyOpretDato=45400,5\r\nSidsteFaktura=8\r\nSidsteSFakID=8\r\n");
    skriv(QStringLiteral("8/regnskab.dat"), "Navn=Alfa 27\r\nOprettet=45800,5\r\n");
    skriv(QStringLiteral("8/status.dat"), "GlRegnskaber=\"45400,5\"\r\nSidsteFaktura=3\r\nSidsteSFakID=3\r\n");
    ScriptetSvarer svarer;
    svarer.svar(IDYES); // restore
    svarer.svar(IDYES); // the replaced year has a next year that stays
    svarer.svar(IDYES); // and an open earlier year that stays
    const TSystemGendannelse g = SystemBackupRestore(ydre, data, svarer);
    ASSERT_TRUE(g.helt()) << svarer.beskeder().join(u'\n').toStdString();
    for (const char* mappe : {"5/", "8/"}) {
        SCOPED_TRACE(mappe);
        const QString aar = data + QString::fromLatin1(mappe);
        EXPECT_EQ(LaesStatusVaerdiIMappe(aar, QStringLiteral("SidsteFaktura")), QStringLiteral("8"));
        EXPECT_EQ(LaesStatusVaerdiIMappe(aar, QStringLiteral("SidsteSFakID")), QStringLiteral("8"));
        EXPECT_EQ(LaesStatusVaerdiIMappe(aar, QStringLiteral("GlSidsteFaktura")), QStringLiteral("8"));
    }
}

// Two linked years restored together whose open earlier year stays: the counters pass on along the
// whole chain in year order, from the earlier year to the older restored year, from that to the newer
// one and on to a next year that stays, whichever folders the years lie in.
TEST_F(SystemBackupTest, RestoredLinkedYearsPassTheirEarlierYearsCountersOnInYearOrder) {
    struct Tilfaelde {
        const char* navn;
        const char* aar26; // the folders of the two years the backup holds
        const char* aar27;
    };
    const Tilfaelde tilfaelde[] = {{"folders in year order", "5", "8"}, {"folders against year order", "8", "5"}};
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        for (const char* mappe : {"5", "7", "8", "9"})
            QDir(data + QString::fromLatin1(mappe)).removeRecursively();
        const QString aar26 = QString::fromLatin1(t.aar26) + u'/', aar27 = QString::fromLatin1(t.aar27) + u'/';
        skriv(aar26 + QStringLiteral("regnskab.dat"), "Navn=Alfa 26\r\nOprettet=45400,5\r\n");
        skriv(aar26 + QStringLiteral("status.dat"),
              "GlRegnskaber=\"45000,5\"\r\nNyOpretDato=45800,5\r\nSidsteFaktura=3\r\nSidsteSFakID=3\r\n");
        skriv(aar27 + QStringLiteral("regnskab.dat"), "Navn=Alfa 27\r\nOprettet=45800,5\r\n");
        skriv(aar27 + QStringLiteral("status.dat"),
              "GlRegnskaber=\"45400,5\"\r\nNyOpretDato=46200,5\r\nSidsteFaktura=3\r\nSidsteSFakID=3\r\n");
        ScriptetSvarer stille;
        const QString ydre = backup(stille);
        ASSERT_FALSE(ydre.isEmpty());
        // Made since the backup: the open earlier year has given up to number 8, and a next year of
        // the newer year has given none of its own.
        skriv(QStringLiteral("7/regnskab.dat"), "Navn=Alfa 25\r\nOprettet=45000,5\r\n");
        skriv(QStringLiteral("7/status.dat"), "NyOpretDato=45400,5\r\nSidsteFaktura=8\r\nSidsteSFakID=8\r\n");
        skriv(QStringLiteral("9/regnskab.dat"), "Navn=Alfa 28\r\nOprettet=46200,5\r\n");
        skriv(QStringLiteral("9/status.dat"), "GlRegnskaber=\"45800,5\"\r\nSidsteFaktura=3\r\nSidsteSFakID=3\r\n");
        ScriptetSvarer svarer;
        svarer.svar(IDYES); // restore
        svarer.svar(IDYES); // the older year's open earlier year stays
        svarer.svar(IDYES); // the newer year's next year stays
        const TSystemGendannelse g = SystemBackupRestore(ydre, data, svarer);
        ASSERT_TRUE(g.helt()) << svarer.beskeder().join(u'\n').toStdString();
        EXPECT_EQ(svarer.spurgt().size(), 3u) << svarer.beskeder().join(u'\n').toStdString();
        for (const QString& mappe : {aar26, aar27, QStringLiteral("9/")}) {
            SCOPED_TRACE(mappe.toStdString());
            const QString aar = data + mappe;
            EXPECT_EQ(LaesStatusVaerdiIMappe(aar, QStringLiteral("SidsteFaktura")), QStringLiteral("8"));
            EXPECT_EQ(LaesStatusVaerdiIMappe(aar, QStringLiteral("SidsteSFakID")), QStringLiteral("8"));
            EXPECT_EQ(LaesStatusVaerdiIMappe(aar, QStringLiteral("GlSidsteFaktura")), QStringLiteral("8"));
        }
        EXPECT_EQ(LaesStatusVaerdiIMappe(data + QStringLiteral("7/"), QStringLiteral("SidsteFaktura")), QStringLiteral("8"));
    }
}

// Where "Backup" cannot take a replaced set (it is a link), the set's old folder is kept beside the
// sets, and the user is told where.
TEST_F(SystemBackupTest, AReplacedSetThatCannotGoIntoBackupIsKeptBesideTheSetsAndTold) {
    const QString ydre = hjemmelavet(maal, {{QStringLiteral("4_d_1.bck"), delMed(QStringLiteral("regnskab.dat"), "Navn=Ny Delta\r\n")}});
    const QString andet = env.root() + QStringLiteral("andet");
    ASSERT_TRUE(QDir().rename(data + QStringLiteral("Backup"), andet));
    ASSERT_TRUE(QFile::link(andet, data + QStringLiteral("Backup")));
    ScriptetSvarer svarer;
    svarer.svar(IDYES);
    const TSystemGendannelse g = SystemBackupRestore(ydre, data, svarer);
    ASSERT_TRUE(g.helt()) << svarer.beskeder().join(u'\n').toStdString();
    EXPECT_EQ(test::laesFil(data + QStringLiteral("4/regnskab.dat")), "Navn=Ny Delta\r\n");
    ASSERT_EQ(g.erstattet.size(), 1);
    EXPECT_TRUE(g.erstattet[0].startsWith(data + kMappetrinPrefiks)) << g.erstattet[0].toStdString();
    EXPECT_EQ(test::laesFil(g.erstattet[0] + QStringLiteral("regnskab.dat")), "Navn=Delta\r\n");
    EXPECT_TRUE(QDir(andet).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    ASSERT_EQ(svarer.spurgt().size(), 2u);
    EXPECT_EQ(svarer.spurgt()[1].tekst,
              QStringLiteral("Den tidligere mappe for regnskabet Delta (mappe 4) kunne ikke flyttes til %1. Den er gemt "
                             "i mappen %2.")
                  .arg(QDir::toNativeSeparators(data + QStringLiteral("Backup")),
                       QDir::toNativeSeparators(g.erstattet[0])));
}

} // namespace

// A system backup the program made of a set with a posted journal, restored into a new data
// folder: the files the program spells with capitals come back so spelt ("kladde.BAK", the 15
// standard layouts, the log), and "Sidst bogførte kassekladde" prints the posted lines, also
// from a set restored before, whose "kladde.bak" is in lower case.
TEST(SystemRestoreNamesTest, TheLastPostedJournalPrintsAfterARestoreIntoANewDataFolder) {
    test::AabentSaet s;
    s.gemKladde({{"15-03-2025", "1", "Salg", "Bank, driftskonto", "1.250,00", "11100", "U25"},
                 {"16-03-2025", "2", "Husleje", "Bank, driftskonto", "-500,00", "12100", "I25"}});
    TBogfoeringsKontekst k = s.kontekst();
    s.svarer.svar(IDYES);
    ASSERT_TRUE(BogfoerKassekladde(k)) << s.svarer.beskeder().join(u'|').toStdString();
    ASSERT_TRUE(QFileInfo::exists(s.mappe + QStringLiteral("kladde.BAK")));
    const QString data = s.env.dataFolder();
    for (const QString& f : StandardFormularFiler())
        s.env.writeFile(QStringLiteral("data/Formularer/") + f, "layout " + f.toUtf8());
    s.env.writeFile(QStringLiteral("data/Brugerdata/Kvist.log"), "log");
    s.env.writeFile(QStringLiteral("data/Formularer/Min Faktura.fds"), "egen");
    s.regnskab.reset();

    ScriptetSvarer svarer;
    const QString usb = s.env.root() + QStringLiteral("usb/");
    QDir().mkpath(usb);
    const QString ydre = SystemBackupCreate(data, usb, svarer);
    ASSERT_FALSE(ydre.isEmpty()) << svarer.beskeder().join(u'|').toStdString();
    const QString ny = s.env.root() + QStringLiteral("ny/");
    QDir().mkpath(ny);
    svarer.svar(IDYES);
    ASSERT_TRUE(SystemBackupRestore(ydre, ny, svarer).helt()) << svarer.beskeder().join(u'|').toStdString();

    const QString saet = ny + LastFolderName(s.mappe) + u'/';
    const QStringList filer = QDir(saet).entryList(QDir::Files);
    EXPECT_TRUE(filer.contains(QStringLiteral("kladde.BAK"))) << filer.join(u' ').toStdString();
    EXPECT_FALSE(filer.contains(QStringLiteral("kladde.bak")));
    const QStringList formularer = QDir(ny + QStringLiteral("Formularer")).entryList(QDir::Files);
    for (const QString& f : StandardFormularFiler())
        EXPECT_TRUE(formularer.contains(f)) << f.toStdString() << " in " << formularer.join(u',').toStdString();
    // A layout of the user's own has no spelling the program knows: it keeps the archive's.
    EXPECT_TRUE(formularer.contains(QStringLiteral("min faktura.fds")));
    EXPECT_EQ(QDir(ny + QStringLiteral("Brugerdata")).entryList(QDir::Files), QStringList{QStringLiteral("Kvist.log")});

    const auto udskrift = [&saet] {
        TKladdeKilde kilde;
        kilde.Mappe = saet;
        QStringList linjer, hoved;
        OpbygKladdeudskrift(linjer, hoved, ArtSidsteKladde, kilde);
        TRapport r;
        r.Rapportart = ArtSidsteKladde;
        r.Kladdekilde = kilde;
        return std::pair{linjer, r.RapportSomCSV(QString())};
    };
    for (const bool smaa : {false, true}) {
        SCOPED_TRACE(smaa ? "kladde.bak" : "kladde.BAK");
        if (smaa) {
            ASSERT_TRUE(QFile::rename(saet + QStringLiteral("kladde.BAK"), saet + QStringLiteral("kladde.bak")));
        }
        const auto [linjer, csv] = udskrift();
        ASSERT_EQ(linjer.size(), 3) << linjer.join(u'\n').toStdString();
        EXPECT_TRUE(linjer[0].contains(QStringLiteral("Salg"))) << linjer[0].toStdString();
        EXPECT_TRUE(linjer[1].contains(QStringLiteral("Husleje"))) << linjer[1].toStdString();
        ASSERT_EQ(csv.size(), 2);
        EXPECT_TRUE(csv[0].startsWith(QStringLiteral("15-03-2025,1,Salg,"))) << csv[0].toStdString();
    }
}

// What a restore gives its own spelling back, folder kind by folder kind; a file of the user's
// own, and a spelling already taken by another file, are left as they are.
TEST(SystemRestoreNamesTest, EachFolderKindGetsTheProgramsSpellingBack) {
    test::TempEnvironment env;
    struct Tilfaelde {
        const char* mappe;
        QStringList filer, forventet;
    };
    const std::vector<Tilfaelde> tilfaelde{
        {"7",
         {"status.dat", "kladde.bak", "kladde.tmp", "løn.kla", "andet.kla", "kladde.dat"},
         {"status.dat", "kladde.BAK", "kladde.TMP", "Løn.kla", "andet.kla", "kladde.dat"}},
        {"Formularer",
         {"standardfaktura.fds", "standardetiketter.etk", "min.fds"},
         {"Standardfaktura.fds", "Standardetiketter.etk", "min.fds"}},
        {"Brugerdata", {"kvist.log", "kalender.bak", "kopier dokumenter.log", "noter.dat"},
         {"Kvist.log", "kalender.BAK", "Kopier Dokumenter.log", "noter.dat"}},
        {"Backup", {"1_alfa aps_261215_1.bck", "1_alfa aps_261215_1.id"},
         {"1_alfa aps_261215_1.bck", "1_alfa aps_261215_1.ID"}},
        // Both spellings there: neither is touched.
        {"9", {"kladde.bak", "kladde.BAK"}, {"kladde.bak", "kladde.BAK"}},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.mappe);
        const QString mappe = env.root() + QString::fromUtf8(t.mappe) + u'/';
        // status.dat in Windows-1252, as the set writes it: "BS_Løn" names the journal "Løn".
        for (const QString& f : t.filer)
            env.writeFile(QString::fromUtf8(t.mappe) + u'/' + f,
                          f == QLatin1String("status.dat") ? QByteArray("Id=3\r\nBS_L\xf8n=2\r\nBS_=1\r\n") : f.toUtf8());
        GivEgenStavning(mappe, QString::fromUtf8(t.mappe));
        QStringList nu = QDir(mappe).entryList(QDir::Files), forventet = t.forventet;
        nu.sort();
        forventet.sort();
        EXPECT_EQ(nu, forventet);
    }
}


// The user's own files a set names take the set's spelling only where the folder holds the name as a
// backup archive keeps it (A to Z in lower case); another spelling on disk, or both, are left.
TEST(SystemRestoreNamesTest, AUserFileTakesItsSetsSpellingOnlyFromTheArchivesLowerCase) {
    test::TempEnvironment env;
    const QString data = env.root() + QStringLiteral("data/");
    env.writeFile(QStringLiteral("data/1/regnskab.dat"), "Navn=Alfa\r\nStd_Fak=Min Faktura\r\nStd_Giro=Giro\r\n");
    QStringList kort(AntalKortfelter);
    kort[0] = QStringLiteral("5");
    kort[30] = SkrivKortDokumenter({{QStringLiteral("a"), QStringLiteral("C:\\Kvist\\Dokumenter\\Referat Møde.txt"), {}},
                                    {QStringLiteral("b"), data + QStringLiteral("Dokumenter/Andet.txt"), QStringLiteral("0")},
                                    {QStringLiteral("c"), data + QStringLiteral("Dokumenter/Tilbud.txt"), QStringLiteral("0")}});
    SkrivTekstfil(data + QStringLiteral("1/kartotek.dat"), {SkrivKommatekst(kort)});
    struct Tilfaelde {
        const char* mappe;
        QStringList filer, forventet;
    };
    const std::vector<Tilfaelde> tilfaelde{
        {"Formularer", {"min faktura.fds", "GIRO.fds"}, {"Min Faktura.fds", "GIRO.fds"}},
        {"Dokumenter",
         {"referat møde.txt", "ANDET.txt", "tilbud.txt", "Tilbud.txt"},
         {"Referat Møde.txt", "ANDET.txt", "tilbud.txt", "Tilbud.txt"}},
    };
    for (const Tilfaelde& t : tilfaelde)
        for (const QString& f : t.filer)
            env.writeFile(QStringLiteral("data/") + QString::fromUtf8(t.mappe) + u'/' + f, f.toUtf8());
    GivBrugerfilerSaettenesStavning(data, {data + QStringLiteral("1/")});
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.mappe);
        QStringList nu = QDir(data + QString::fromUtf8(t.mappe)).entryList(QDir::Files), forventet = t.forventet;
        nu.sort();
        forventet.sort();
        EXPECT_EQ(nu, forventet);
    }
}


namespace {

// The program's folders pointed at a data folder for the life of the object, and put back after.
struct ProgrammetsMapper {
    ProgrammetsMapper(const QString& data, const QString& program)
        : m_data(globals().DataMappe), m_prog(globals().ProgramMappe), m_form(globals().FormularMappe),
          m_tjenester(UdskriftTjenester()) {
        globals().DataMappe = data;
        globals().ProgramMappe = program;
        globals().FormularMappe = data + QStringLiteral("Formularer/");
    }
    ~ProgrammetsMapper() {
        globals().DataMappe = m_data;
        globals().ProgramMappe = m_prog;
        globals().FormularMappe = m_form;
        UdskriftTjenester() = m_tjenester;
    }
    ProgrammetsMapper(const ProgrammetsMapper&) = delete;
    ProgrammetsMapper& operator=(const ProgrammetsMapper&) = delete;

private:
    QString m_data, m_prog, m_form;
    TUdskriftTjenester m_tjenester;
};

} // namespace

// A set whose invoices use a layout of the user's own ("Min Faktura"), with a document on a card
// and one on a case, backed up and restored into a new data folder: the archive keeps the names in
// lower case, and the restore gives them the spelling the set uses. The properties show the user's
// layout as the set names it (and OK keeps that), the invoice prints with it, and the card's
// document is listed and opened under its own name.
TEST(SystemRestoreNamesTest, TheUsersLayoutAndACardsDocumentAreFoundAfterARestoreIntoANewDataFolder) {
    test::AabentSaet s;
    const QString data = s.env.dataFolder();
    QStringList layout = LaesTekstfil(QStringLiteral(KVIST_RESOURCES "/std_fak"));
    for (QString& l : layout)
        if (l.startsWith(QStringLiteral("Tekst1_0="))) l = QStringLiteral("Tekst1_0=Min egen betaling: otte dage netto.");
    QDir().mkpath(data + QStringLiteral("Formularer"));
    SkrivTekstfil(data + QStringLiteral("Formularer/Min Faktura.fds"), layout);
    QFile::copy(QStringLiteral(KVIST_RESOURCES "/std_fak"), data + QStringLiteral("Formularer/Standardfaktura.fds"));
    SkrivRegnskabVaerdiIMappe(s.mappe, QStringLiteral("OverrideDesign"), QStringLiteral("1"));
    SkrivRegnskabVaerdiIMappe(s.mappe, QStringLiteral("Std_Fak"), QStringLiteral("Min Faktura"));
    // The document as the card editor attached it: a copy in the data folder's "Dokumenter".
    const QString dokument = s.env.writeFile(QStringLiteral("data/Dokumenter/Kontrakt Kunde.txt"), "kontrakt");
    // A case's document, stored by an older set with a Windows path.
    s.env.writeFile(QStringLiteral("data/Dokumenter/Tilbud Sag.txt"), "tilbud");
    {
        QStringList sag(SagAntalFelter);
        sag[sfNr] = QStringLiteral("1");
        sag[sfNavn] = QStringLiteral("Tag");
        sag[sfDokumenter] = SkrivKortDokumenter(
            {{QStringLiteral("Tilbud"), QStringLiteral("C:\\Kvist\\Dokumenter\\Tilbud Sag.txt"), QStringLiteral("0")}});
        SagLister sager;
        sager.SagListe << SkrivKommatekst(sag);
        GemSager(s.mappe, sager);
    }
    QStringList kortfelter(33);
    kortfelter[0] = QStringLiteral("5");
    kortfelter[1] = QStringLiteral("Hansen ApS");
    kortfelter[19] = QStringLiteral("100200");
    kortfelter[30] = SkrivKortDokumenter({{QStringLiteral("Kontrakt"), dokument, QStringLiteral("0")}});
    KortLister kort;
    kort.KortListe << SkrivKommatekst(kortfelter);
    ASSERT_TRUE(GemKortfiler(s.mappe, QString(), kort));
    GemFakturalinjer(7, 0, s.mappe,
                     SkrivKommatekst({SkrivKommatekst({"V1", "Skruer", "", "2", "stk", "100,00", "", "50,00", "200,00",
                                                       "250,00", "25"})}));
    s.regnskab.reset();

    ScriptetSvarer svarer;
    const QString usb = s.env.root() + QStringLiteral("usb/");
    QDir().mkpath(usb);
    const QString ydre = SystemBackupCreate(data, usb, svarer);
    ASSERT_FALSE(ydre.isEmpty()) << svarer.beskeder().join(u'|').toStdString();
    const QString ny = s.env.root() + QStringLiteral("ny/");
    QDir().mkpath(ny);
    svarer.svar(IDYES);
    ASSERT_TRUE(SystemBackupRestore(ydre, ny, svarer).helt()) << svarer.beskeder().join(u'|').toStdString();
    // On disk under the names the set gives them.
    EXPECT_TRUE(QDir(ny + QStringLiteral("Formularer")).entryList(QDir::Files).contains(QStringLiteral("Min Faktura.fds")));
    EXPECT_EQ(QDir(ny + QStringLiteral("Dokumenter")).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Kontrakt Kunde.txt"), QStringLiteral("Tilbud Sag.txt")}));

    const QString program = s.env.root() + QStringLiteral("program/");
    QDir().mkpath(program);
    QFile::copy(QStringLiteral(KVIST_RESOURCES "/etiket.dat"), program + QStringLiteral("etiket.dat"));
    ProgrammetsMapper mapper(ny, program);
    s.mappe = ny + LastFolderName(s.mappe) + u'/';
    s.aabn();
    s.regnskab->Egenskaber.Sti = s.mappe;

    // Properties > Udskriv: the set's invoice layout is the user's, and OK keeps it.
    {
        TfrmE dlg(*s.regnskab);
        const test::EgenskabsKontroller k(dlg);
        dlg.IndlaesKontroller();
        dlg.show();
        EXPECT_EQ(dlg.findChild<QComboBox*>("cmbFaktura")->currentText(), QStringLiteral("Min Faktura"));
        QTest::mouseClick(k.btnOK, Qt::LeftButton);
        ASSERT_EQ(dlg.result(), int(QDialog::Accepted)) << s.svarer.beskeder().join('|').toStdString();
    }
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(s.mappe, QStringLiteral("Std_Fak")), QStringLiteral("Min Faktura"));
    s.aabn();
    s.regnskab->Egenskaber.Sti = s.mappe;

    // The invoice, printed to a PDF file with the set's layout.
    KortLister gendannet;
    ASSERT_TRUE(IndlaesKortfiler(s.mappe, QString(), gendannet));
    ASSERT_EQ(gendannet.KortListe.size(), 1);
    StilleSvarer stille(StilleSvarer::Politik::Standardknap);
    TUdskriftKilde kilde(stille);
    BilagTekster tekster;
    kilde.mappe = s.mappe;
    kilde.formularMappe = globals().FormularMappe;
    kilde.kortListe = &gendannet.KortListe;
    kilde.bilagstekster = &tekster;
    kilde.egenskaber = &s.regnskab->Egenskaber;
    QStringList aabnet;
    UdskriftTjenester().AabnFil = [&aabnet](const QString& fil) {
        aabnet << fil;
        return true;
    };
    TFakturaTekster t;
    t[0] = SkrivKommatekst({"Hansen ApS", "Gade 2", "8000 Aarhus C"});
    tekster.SalgsbilagTekster.setValue(QStringLiteral("7"), SkrivKommatekst(QStringList(t.begin(), t.end())));
    TFakturaRec bilag;
    bilag.Id = 7;
    bilag.Fakturanr = 1043;
    bilag.Konto = 100200;
    bilag.Dato = EncodeDate(2025, 3, 2);
    bilag.Forfald = EncodeDate(2025, 3, 16);
    bilag.Brutto = 25000;
    bilag.Moms = 5000;
    bilag.Saldo = bilag.Brutto;
    bilag.Valuta = QStringLiteral("DKK");
    TUdData job;
    job.Design = HentFormulardesign(uaFaktura, RegIni(), &s.regnskab->Egenskaber);
    job.Udskrivning = UdPdfFil;
    QString pdf;
    ASSERT_TRUE(UdskrivDokument(kilde, 5, bilag, job, pdf, QString(), QString(), uaFaktura))
        << stille.beskeder().join('\n').toStdString();
    // The layout's fixed text wraps in its box: compared with the blanks between words made one.
    const QString tekst = test::pdfTekst(pdf).simplified();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Min egen betaling: otte dage netto."))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Skruer"))) << tekst.toStdString();

    // The card's document: listed without a message, and opened.
    TfrmKort editor(gendannet);
    ScriptetSvarer kortsvar;
    editor.SaetSvarer(kortsvar);
    TDokumentliste& liste = *editor.Dokumentliste();
    EXPECT_EQ(liste.Dokumentmappe, ny + QStringLiteral("Dokumenter"));
    editor.SaetKort(KortFelter(gendannet.KortListe.first()));
    EXPECT_TRUE(kortsvar.beskeder().isEmpty()) << kortsvar.beskeder().join('|').toStdString();
    ASSERT_EQ(liste.Liste()->topLevelItemCount(), 1);
    QStringList aabnedeDokumenter;
    liste.AabnFil = [&aabnedeDokumenter](const QString& fil) { aabnedeDokumenter << fil; };
    liste.Liste()->setCurrentItem(liste.Liste()->topLevelItem(0));
    liste.AabnDokument();
    EXPECT_EQ(liste.Liste()->topLevelItem(0)->text(2), ny + QStringLiteral("Dokumenter/Kontrakt Kunde.txt"));
    EXPECT_EQ(aabnedeDokumenter, QStringList{ny + QStringLiteral("Dokumenter/Kontrakt Kunde.txt")});
    EXPECT_TRUE(kortsvar.beskeder().isEmpty()) << kortsvar.beskeder().join('|').toStdString();
}
