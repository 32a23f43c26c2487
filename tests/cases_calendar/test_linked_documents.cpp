// Documents that cases and activities link from outside the data folder: copied in after one
// question, their entries pointed at the copies and marked, the run logged; No changes nothing.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cases_calendar/activity_list.h"
#include "cases_calendar/case_lists.h"
#include "cases_calendar/cases.h"
#include "cases_calendar/linked_documents.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"

using namespace kvist;

namespace {

// Entries are nested comma text: the inner call joins name, path and optional mark into one item,
// and the outer call quotes that item so its commas don't split the list. A single entry still
// needs both levels.
QString linkDokFelt(const QStringList& entry) {
    return SkrivKommatekst({SkrivKommatekst(entry)});
}

// Two temporary folders stand for the data folder and a place outside it; both are removed with
// the object, so each instance starts from untouched files and lists.
struct LinkDokMiljoe {
    QTemporaryDir data, ude;
    SagLister sager;
    AktivitetLister akt;
    QString udeFil, inde, vaek;
    LinkDokMiljoe() {
        udeFil = ude.path() + "/Tilbud.doc";
        QFile f(udeFil);
        f.open(QIODevice::WriteOnly);
        f.write("tilbud");
        // Closed before the copy below, so that the buffered text is on disk when the file is
        // read.
        f.close();
        QDir().mkpath(data.path() + "/Dokumenter");
        inde = data.path() + "/Dokumenter/Plan.pdf";
        QFile::copy(udeFil, inde);
        vaek = ude.path() + "/Væk.doc"; // linked, but gone
        QStringList sag(13);
        sag[0] = "1";
        sag[1] = "Tag";
        // One entry for each case: an outside file that exists, a file already in Dokumenter, and
        // an outside path with no file. None has a third item yet.
        sag[10] = SkrivKommatekst({SkrivKommatekst({"Tilbud", udeFil}), SkrivKommatekst({"Plan", inde}),
                                   SkrivKommatekst({"Væk", vaek})});
        sager.SagListe << SkrivKommatekst(sag);
        // The shown list starts equal to the full list, so the test can later see whether a
        // changed line was replaced in both.
        sager.VisteSager = sager.SagListe;
        QStringList a(16);
        a[0] = "7";
        a[1] = "Møde";
        // Links the same outside file as the case does, so only the third item "0" keeps this
        // entry from being processed.
        a[15] = linkDokFelt({"Tilbud", udeFil, "0"}); // already flagged: left as it is
        akt.AktivitetListe << SkrivKommatekst(a);
    }
};

} // namespace

TEST(LinkedeDokumenterTest, YesCopiesInMarksAndLogsNoChangesNothing) {
    {
        LinkDokMiljoe m;
        const QStringList foer = m.sager.SagListe;
        ScriptetSvarer svar;
        svar.svar(IDNO);
        const TDokumentkopiering r = KopierLinkedeDokumenter(m.sager, m.akt, m.data.path(), svar);
        EXPECT_FALSE(r.SagerAendret || r.AktiviteterAendret);
        EXPECT_EQ(m.sager.SagListe, foer);
        EXPECT_EQ(svar.spurgt().size(), 1u);
        EXPECT_FALSE(QFile::exists(m.data.path() + "/Dokumenter/Tilbud.doc"));
    }

    LinkDokMiljoe m;
    ScriptetSvarer svar;
    svar.svar(IDYES);
    const TDokumentkopiering r = KopierLinkedeDokumenter(m.sager, m.akt, m.data.path(), svar);
    EXPECT_TRUE(r.SagerAendret);
    // The only activity entry already carried its mark, so that list counts as unchanged.
    EXPECT_FALSE(r.AktiviteterAendret);
    const QString kopi = m.data.path() + "/Dokumenter/Tilbud.doc";
    EXPECT_TRUE(QFile::exists(kopi));
    const QStringList poster = LeesKommatekst(HentFelt(m.sager.SagListe[0], sfDokumenter));
    ASSERT_EQ(poster.size(), 3);
    EXPECT_EQ(LeesKommatekst(poster[0]), (QStringList{"Tilbud", kopi, "0"}));
    // Already inside the data folder: the path stays and only the mark is added, which is why the
    // log checked below names just one copied file.
    EXPECT_EQ(LeesKommatekst(poster[1]), (QStringList{"Plan", m.inde, "0"}));
    EXPECT_EQ(LeesKommatekst(poster[2]), (QStringList{"Væk", m.vaek})) << "a missing file stays as it is";
    EXPECT_EQ(m.sager.VisteSager, m.sager.SagListe) << "the shown line follows";
    const QString logFil = m.data.path() + "/Dokumenter/Kopier Dokumenter.log";
    EXPECT_EQ(LaesTekstfil(logFil), (QStringList{"Sag: Tag", "Kvistborg kopierede filen " + kopi + "."}));
    ASSERT_EQ(svar.beskeder().size(), 2);
    EXPECT_EQ(svar.beskeder()[1],
              "Kvistborg har gemt information om alle filer, som er blevet kopieret, i logfilen: " + logFil);

    // The next opening finds the entries flagged and asks nothing.
    ScriptetSvarer igen;
    // No answer is scripted here. The entry for the missing file is still unmarked, yet it alone
    // raises no question.
    const TDokumentkopiering r2 = KopierLinkedeDokumenter(m.sager, m.akt, m.data.path(), igen);
    EXPECT_FALSE(r2.SagerAendret || r2.AktiviteterAendret);
    EXPECT_TRUE(igen.spurgt().empty());
}
