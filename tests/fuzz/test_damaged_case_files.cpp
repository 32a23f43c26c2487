// Damaged case, activity and calendar files fed to the real opening and to the pages that show
// them: the cases and activities pages of an opened set, the calendar window and the reminder list.
// Whatever the bytes: no crash, no undefined behaviour, no page that takes the memory, a Danish
// question naming the file whenever it is damaged, nothing of a damaged file written back unless the
// user said "Ja", and then a copy of it kept. The mutations come from a fixed seed.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "cases_calendar/activity_list.h"
#include "cases_calendar/calendar_list.h"
#include "cases_calendar/calendar_notes.h"
#include "cases_calendar/calendar_reminders.h"
#include "cases_calendar/cases.h"
#include "cases_calendar/file_damage.h"
#include "cases_calendar/forms/activity_page.h"
#include "cases_calendar/forms/case_page.h"
#include "cases_calendar/forms/frm_kal.h"
#include "cases_calendar/reminder_program.h"
#include "common/fixture.h"
#include "common/standard_set.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/userdata.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/open_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"

using namespace kvist;

namespace {

// One generator runs through all the cases, so adding, removing or reordering a file or a mutation
// changes the bytes of every case after it.
constexpr unsigned kSagsfilFroe = 20261214;

// A file that cannot be opened gives the same empty bytes as an empty one.
QByteArray sagsfilFuzzLaes(const QString& sti) {
    QFile f(sti);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// No value means that the file shall not exist, while empty bytes make an empty file. The ASSERTs
// leave only this helper, so the caller goes on after a failure.
void sagsfilFuzzSkriv(const QString& sti, const std::optional<QByteArray>& bytes) {
    if (!bytes) {
        QFile::remove(sti);
        return;
    }
    QFile f(sti);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << sti.toStdString();
    ASSERT_EQ(f.write(*bytes), bytes->size());
}

// The order must match kSagsMutNavne: the test counts through the names and casts the index to
// this type.
enum class SagsMut { Afkort, Vend, Tilfaeldig, LangLinje, Skrald, Kontrol, Tom, Slet };
const char* const kSagsMutNavne[] = {"afkortet", "vendte bytes", "tilfældige bytes", "linje på 10 MB",
                                     "skrald",   "kontroltegn",  "tom",              "slettet"};

// Gives the damaged bytes for one mutation, or no value where the file is to be deleted. The sound
// bytes are left as they were.
std::optional<QByteArray> sagsfilMuter(std::mt19937& rng, const QByteArray& b, SagsMut m) {
    // A number from 0 to n - 1, and 0 for an empty range, which keeps the remainder from dividing
    // by zero.
    const auto tal = [&](qsizetype n) { return n <= 0 ? qsizetype(0) : qsizetype(rng() % quint64(n)); };
    QByteArray ud = b;
    switch (m) {
    case SagsMut::Afkort:
        return b.left(tal(b.size()));
    case SagsMut::Vend:
        // One to eight changes. The mask is 1 to 255, never 0, so each change alters its byte,
        // though two that hit the same place can cancel out.
        for (int i = 0, n = 1 + int(tal(8)); i < n && !ud.isEmpty(); ++i)
            ud[tal(ud.size())] ^= char(1 + tal(255));
        return ud;
    case SagsMut::Tilfaeldig:
        for (char& c : ud)
            c = char(rng() & 0xFF);
        return ud;
    case SagsMut::LangLinje: {
        // The long line goes in after the first line. Without a line feed indexOf gives -1, and at
        // + 1 = 0 puts it at the front. It is one of seven characters repeated, among them the
        // quote, the separators and a byte above ASCII.
        const qsizetype at = ud.indexOf('\n');
        return ud.insert(at + 1, QByteArray(10 * 1024 * 1024, "7A\",;=\xff"[tal(7)]) + "\r\n");
    }
    case SagsMut::Skrald: {
        QByteArray s(1 + tal(4096), '\0');
        for (char& c : s)
            c = char(rng() & 0xFF);
        return s;
    }
    // The length 2 is given because the first byte is a NUL, which would otherwise end the string
    // at once.
    case SagsMut::Kontrol:
        return ud.insert(tal(ud.size()), QByteArray("\x00\x01", 2));
    case SagsMut::Tom:
        return QByteArray();
    case SagsMut::Slet:
        return std::nullopt;
    }
    return ud;
}

// Tells Danish only by what is absent: the text must not be blank or hold one of these English
// words. They match as whole words in any letter case.
bool sagsfilErDansk(const QString& tekst) {
    static const QRegularExpression engelsk(QStringLiteral("\\b(error|failed|cannot|invalid|exception|unknown)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return !tekst.trimmed().isEmpty() && !engelsk.match(tekst).hasMatch();
}

// Creates one accounting set and six sound files per test, and lets the test put them back between
// cases with gendan(), as creating the set again for each case is not needed.
class SkadedeSagsfilerTest : public ::testing::Test {
protected:
    test::TempEnvironment env;
    QString mappe;
    QString m_dataMappe;
    std::map<QString, QByteArray> sunde; // path -> the sound bytes

    void SetUp() override {
        m_dataMappe = globals().DataMappe;
        env.pointSettingsAtDataFolder();
        // Must come before KalenderFil() and the other user files are named below, since their
        // paths are built from this folder.
        globals().DataMappe = env.dataFolder();
        StilleSvarer stille(StilleSvarer::Politik::Standardknap);
        TOpretRegnskab v = test::StandardSaet(QStringLiteral("Sager ApS"), env.dataFolder(), 45658, 46022,
                                              QStringLiteral("DKK"));
        QString stempel;
        ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, stille));
        // Comma text in three layers: fields make an appointment, appointments make the day's
        // list, and the list stands after "45700=". A time such as 45700,4166 has a decimal comma,
        // so it has to be quoted within its appointment, and those quotes are quoted again further
        // out.
        const QString aftaler = SkrivKommatekst(
            {SkrivKommatekst({"0", "100", "45700,4166", "45700,5", "Møde med revisor", "", "15"}),
             SkrivKommatekst({"2", "000", "45700,6", "45700,7", "Kundebesøg", stempel, "0"})});
        const QString alarm =
            SkrivKommatekst({SkrivKommatekst({"0", "45700,40625", "45700,4166", "45700,5", "Møde", ""})});
        // The first two files belong to the set and lie in the folder OpretRegnskab gave; the
        // other four are the user's own. Day 45700 lies within the period 45658 to 46022 that the
        // set and the pages use.
        const std::pair<QString, QStringList> filer[] = {
            {mappe + "sager.dat",
             {"1,Kontorflytning,,,,\"1.250,00\",\"0,00\",\"1.250,00\",0,,,,", "2,Revision,,,Noter,,,,,,,,",
              "3,Årsafslutning,,,,,,,,,,,"}},
            {mappe + "aktivitet.dat",
             {"1,Møde,Møde,0,\"45700,4166\",\"45700,5\",15,,,1,,,110000,,,",
              "2,Kundebesøg,Besøg,4,\"45700,6\",\"45700,7\",0,,,2,,,011000,,,"}},
            {KalenderFil(), {"45700=" + aftaler}},
            {BrugerdataFil(QStringLiteral("alarm.dat")), {"45700=" + alarm}},
            {NoterFil(), {"45700=\"Ring til banken\""}},
            {HuskFil(), {"Køb frimærker", "Send rykker"}},
        };
        for (const auto& [sti, linjer] : filer) {
            // The bytes are kept as well as written, so the test can later tell byte for byte
            // whether a mutation changed anything.
            sunde[sti] = TekstfilBytes(linjer);
            sagsfilFuzzSkriv(sti, sunde[sti]);
        }
    }
    // The calendar list is shared by the whole process: appointments left in it, or a set change
    // mark, would follow into the next test.
    void TearDown() override {
        Kalenderliste().Aftaler.clear();
        Kalenderliste().Aendret = false;
        globals().DataMappe = m_dataMappe;
        FrigivRegIni();
    }

    // Rewrites all six files, also those a case did not damage, as the opening and the windows may
    // have written to them. The kept copies go too, or the count of exactly one copy after "Ja"
    // would include those of earlier cases.
    void gendan() {
        for (const auto& [sti, bytes] : sunde)
            sagsfilFuzzSkriv(sti, bytes);
        for (const QString& d : {mappe, QFileInfo(KalenderFil()).absolutePath() + u'/'})
            for (const QString& kopi : QDir(d).entryList({QStringLiteral("beskadiget_*")}, QDir::Files))
                QFile::remove(d + kopi);
    }
    // The copies kept of one file, found by its base name: for sager.dat the pattern is
    // beskadiget_sager_*.
    QStringList kopier(const QString& sti) const {
        const QFileInfo fi(sti);
        return QDir(fi.absolutePath()).entryList({QStringLiteral("beskadiget_") + fi.completeBaseName() + u'_' + u'*'},
                                                 QDir::Files);
    }
};

// The pages an opened set fills from its cases and activities, as the window shows them.
void sagsfilFyldSider(TRegnskab& r, const QString& mappe) {
    // The hooks stand in for the main window: a set is open, its period is fixed, no sorting is
    // remembered and none is saved.
    TSagssideKroge sk;
    sk.Aaben = [] { return true; };
    sk.Mappe = [mappe] { return mappe; };
    sk.Periode = [] { return std::pair{45658.0, 46022.0}; };
    sk.Infolinje = [](const TSagsInfo&) { return QString(); };
    sk.FeltHjaelp = [](bool) { return QString(); };
    sk.Sortering = [] { return std::optional<std::pair<int, bool>>(); };
    sk.GemSortering = [](int, bool) {};
    TSagsside sager(r.Sager, sk);
    sager.VisSager();
    sager.Vis();
    TAktivitetssideKroge ak;
    ak.Aaben = [] { return true; };
    ak.Mappe = [mappe] { return mappe; };
    ak.PeriodeStart = [] { return 45658.0; };
    ak.PeriodeSlut = [] { return 46022.0; };
    ak.Infolinje = [](const TAktivitetInfo&) { return QString(); };
    ak.FeltHjaelp = [](bool, bool, bool) { return QString(); };
    ak.GemtSortering = [] { return std::optional<std::pair<int, bool>>(); };
    ak.GemSortering = [](int, bool) {};
    TAktivitetsside aktiviteter(r.Aktiviteter, ak);
    aktiviteter.VisAktiviteter();
    aktiviteter.Vis();
}

} // namespace

// Runs six files through eight mutations and both answers, 96 cases. Each restores the sound
// files, damages one, opens or shows it, and then judges the questions asked and the bytes left on
// disk.
TEST_F(SkadedeSagsfilerTest, AabningOgSiderneTaalerSkadedeFiler) {
    std::mt19937 rng(kSagsfilFroe);
    int naevnt = 0, sunde_ = 0;
    for (const auto& [sti, sund] : std::map<QString, QByteArray>(sunde)) {
        // Only sager.dat and aktivitet.dat lie in the set's folder and go through the opening; the
        // others take the calendar branch.
        const bool iSaettet = sti.startsWith(mappe);
        for (int mi = 0; mi < int(std::size(kSagsMutNavne)); ++mi) {
            for (const bool ja : {false, true}) {
                const QString hvad = QStringLiteral("%1, %2, %3").arg(QFileInfo(sti).fileName(),
                                                                      QString::fromUtf8(kSagsMutNavne[mi]),
                                                                      ja ? QStringLiteral("Ja") : QStringLiteral("Nej"));
                SCOPED_TRACE(hvad.toStdString());
                gendan();
                // Drawn anew for each answer, so "Nej" and "Ja" to the same random mutation
                // usually meet different bytes.
                const std::optional<QByteArray> efter = sagsfilMuter(rng, sund, SagsMut(mi));
                sagsfilFuzzSkriv(sti, efter);
                ScriptetSvarer svarer;
                // The "Nej" case queues no answer and so rests on what the question gives without
                // one, which the checks below expect to be a refusal.
                if (ja) svarer.svar(IDYES);
                const InstalleretSvarer vinduer(svarer);
                // Stays true in the calendar branch, where no set is opened, so the check for
                // sound files below holds there too.
                bool aabnet = true;
                if (iSaettet) {
                    TRegnskab r;
                    int version = 0;
                    try {
                        // The second step runs only if the first said yes. An error thrown here
                        // fails the case, whereas in the calendar branch an error is accepted if
                        // its message is Danish.
                        aabnet = ForberedAabning(mappe, QStringLiteral("Sager ApS"), false, version, svarer, &r.Adgangskode) &&
                                 AabnRegnskab(QStringLiteral("Sager ApS"), mappe, false, r, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet;
                    } catch (const KvistError& e) {
                        ADD_FAILURE() << "the opening ended on an error: " << e.message().toStdString();
                        aabnet = false;
                    }
                    if (aabnet) {
                        sagsfilFyldSider(r, mappe);
                        // What the window writes at its next idle moment.
                        GemSager(mappe, r.Sager);
                        GemAktiviteter(mappe, r.Aktiviteter);
                    }
                } else {
                    // The check comes before the loading and before the window, whose closing
                    // writes files: the answer about damage has to be given by then.
                    TjekKalenderfiler(svarer);
                    try {
                        IndlaesKalender();
                    } catch (const KvistError& e) {
                        EXPECT_TRUE(sagsfilErDansk(e.message())) << e.message().toStdString();
                    }
                    {
                        // The inner block destroys the window before the reminders are read.
                        TfrmKal kal(TKalenderKroge{});
                        kal.GaaTilDag(45700);
                        kal.TegnDage();
                        kal.show();
                        kal.close(); // writes the notes and the check list, as the window does when closed
                    }
                    try {
                        // The reminder program's list of what is due.
                        const std::vector<TPaamindelse> p = LaesPaamindelser(IndlaesAlarmer());
                        for (const TPaamindelse& x : p)
                            EXPECT_LT(x.Tekst.size(), 10 * 1024 * 1024) << "a reminder of the damaged line";
                    } catch (const KvistError& e) {
                        EXPECT_TRUE(sagsfilErDansk(e.message())) << e.message().toStdString();
                    }
                }
                // Counts as reported damage only if the file exists, its bytes really differ from
                // the sound ones, and the first question has the damage title. A deleted file is
                // therefore never counted as damaged and must open.
                const bool skadet = efter && *efter != sund && !svarer.spurgt().empty() &&
                                    svarer.spurgt()[0].titel == QStringLiteral("Beskadigede filer");
                for (const BeskedSpoergsmaal& s : svarer.spurgt())
                    EXPECT_TRUE(sagsfilErDansk(s.tekst)) << s.tekst.left(300).toStdString();
                // Whatever could not be read whole is named by its file. A line is as long as the
                // notes in it: the line of 10 MB is damage for what it lacks (a number, a day), and
                // the check list holds any line.
                const bool husk = QFileInfo(sti).fileName() == QStringLiteral("husk.dat");
                // The mutations that must be noticed. A cut at a line end leaves whole lines and
                // looks like a shorter file, so only a cut within a line counts. Changed bytes and
                // garbage are left out: one letter turned into another can still be read.
                const bool kendtSkade = efter && ((SagsMut(mi) == SagsMut::LangLinje && !husk) || SagsMut(mi) == SagsMut::Kontrol ||
                                                  SagsMut(mi) == SagsMut::Tilfaeldig ||
                                                  (SagsMut(mi) == SagsMut::Afkort && !efter->endsWith('\n') && !efter->endsWith('\r') &&
                                                   !efter->isEmpty()));
                if (kendtSkade) {
                    // ASSERT, not EXPECT: the next line reads the first question, which need not
                    // exist if the damage went unnoticed.
                    ASSERT_TRUE(skadet) << "damage passed unnoticed";
                    EXPECT_TRUE(svarer.spurgt()[0].tekst.contains(QDir::toNativeSeparators(sti) + QStringLiteral(" er beskadiget")))
                        << svarer.spurgt()[0].tekst.left(400).toStdString();
                }
                if (skadet) {
                    ++naevnt;
                    if (ja) {
                        // The bytes as they were, beside the file.
                        const QStringList k = kopier(sti);
                        ASSERT_EQ(k.size(), 1);
                        EXPECT_EQ(sagsfilFuzzLaes(QFileInfo(sti).absolutePath() + u'/' + k[0]), *efter);
                    } else {
                        // Only a file of the set can stop an opening. For the calendar files
                        // aabnet is always true, so iSaettet keeps them out of this check.
                        EXPECT_FALSE(aabnet && iSaettet);
                        EXPECT_EQ(sagsfilFuzzLaes(sti), *efter) << "a damaged file was written without asking";
                        EXPECT_TRUE(kopier(sti).isEmpty());
                    }
                } else {
                    ++sunde_;
                    EXPECT_TRUE(aabnet);
                }
                // No calendar day kept the damaged line.
                for (const QString& l : Kalenderliste().Aftaler)
                    EXPECT_LT(l.size(), 10 * 1024 * 1024);
                // Stops at the first failing case, since the ones after it would mostly repeat the
                // failure.
                if (HasFailure()) return;
            }
        }
    }
    // Both outcomes must occur, or the run would have passed without testing one of the two
    // branches above.
    EXPECT_GT(naevnt, 0);
    EXPECT_GT(sunde_, 0);
    std::printf("%d damaged files named, %d passed as sound\n", naevnt, sunde_);
}
