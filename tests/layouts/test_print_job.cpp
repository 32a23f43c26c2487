#include <gtest/gtest.h>

#include <QFile>
#include <tuple>
#include <vector>

#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "layouts/layout_folders.h"
#include "layouts/print_job.h"

namespace kvist {

namespace {

// Language 0 holds the Danish standard labels, language 1 "L1-<n>" for every label, language 2 only
// 50 labels.
void skrivEtiketter(const test::LayoutMapper& m) {
    QStringList engelsk;
    for (int i = 0; i < 54; ++i)
        engelsk << QStringLiteral("L1-%1").arg(i);
    m.env.writeFile("program/etiket.dat",
                    TekstfilBytes({"Etiket_0=" + SkrivKommatekst(BilagsTekster()), "Etiket_1=" + SkrivKommatekst(engelsk),
                                   "Etiket_2=" + SkrivKommatekst(BilagsTekster().mid(0, 50))}));
}

} // namespace

TEST(PrintJobTest, PaperLookupsAndRefusals) {
    EXPECT_EQ(PapirIndeks("A3"), 0);
    EXPECT_EQ(PapirIndeks("C65"), 9);
    EXPECT_EQ(PapirIndeks("a4"), 10); // the names are compared with their case
    EXPECT_EQ(PapirSidebredde("A4", 0, 96), 793);
    EXPECT_EQ(PapirSidebredde("A4", 1, 96), 1122);
    EXPECT_EQ(PapirSidebredde("Letter", 0, 96), 0);

    // An output never runs on a paper the table does not know.
    EXPECT_EQ(PapirTilUdskrift("A5", "Standardfaktura"), 2);
    try {
        PapirTilUdskrift("Letter", "Min faktura");
        ADD_FAILURE() << "an unknown paper was let through";
    } catch (const KvistError& e) {
        EXPECT_TRUE(e.message().contains("\"Letter\"") && e.message().contains("Min faktura")) << e.message().toStdString();
    }
    TUdData job;
    EXPECT_EQ(job, TUdData{});
    for (qint32 papir : {-1, 10, 77}) {
        job.Papir = papir;
        EXPECT_THROW(TjekPapirIndeks(job), KvistError) << papir;
    }
    job.Papir = 9;
    EXPECT_NO_THROW(TjekPapirIndeks(job));
    job.SaetValuta("EURO");
    EXPECT_EQ(job.Valuta, QStringLiteral("EUR"));

    EXPECT_EQ(LinjefilForUdskriftsart(uaKoebsfaktura), QStringLiteral("fakturavarer_k.dat"));
    EXPECT_EQ(LinjefilForUdskriftsart(uaOrdre), QStringLiteral("fakturavarer_k.dat"));
    EXPECT_EQ(LinjefilForUdskriftsart(uaTilbud), QStringLiteral("fakturavarer_s.dat"));
    EXPECT_EQ(LinjefilForUdskriftsart(uaKontoudtog), QStringLiteral("fakturavarer_s.dat"));
}

TEST(PrintJobTest, LabelsAndTypeNamesPerLanguage) {
    test::LayoutMapper m;
    EXPECT_EQ(HentEtiketTekst(11, 0), QString()); // no label file at all
    skrivEtiketter(m);
    EXPECT_EQ(HentEtiketTekst(11, 0), QStringLiteral("Fakturanr."));
    EXPECT_EQ(HentEtiketTekst(11, 1), QStringLiteral("L1-11"));
    EXPECT_EQ(HentEtiketTekst(53, 2), QString()); // a short list is padded
    EXPECT_EQ(HentEtiketTekst(54, 1), QString());
    EXPECT_EQ(HentEtiketTekst(3, 7), QString());

    const TTitelKontekst k{QStringLiteral("Firma ApS 2026"), nullptr, {}};
    const std::vector<std::pair<int, QString>> navne{
        {0, "L1-0"}, {3, "L1-3"}, {4, "Indbetalingskort"}, {5, "Indbetalingskort"}, {6, "Kuvert"},
        {7, "L1-5"}, {8, "L1-8"}, {10, "L1-10"}, {11, "L1-6"}, {12, "L1-4"}, {13, "L1-7"}, {14, "L1-38"},
        {15, "L1-41:  Firma ApS 2026"}, {16, "L1-53"}, {17, "Etiketter"}, {18, ""}, {-1, ""}};
    for (const auto& [art, navn] : navne)
        EXPECT_EQ(DokumenttypeNavn(art, 1, k), navn) << art;
    EXPECT_EQ(DokumenttypeNavn(uaPaamindelse, 0, k), QStringLiteral("Påmindelse"));

    // An empty cover-page label gives the set's name alone.
    QStringList tom = BilagsTekster();
    tom[41] = QString();
    m.env.writeFile("program/etiket.dat", TekstfilBytes({"Etiket_0=" + SkrivKommatekst(tom)}));
    EXPECT_EQ(DokumenttypeNavn(uaRegnskabForside, 0, k), QStringLiteral("Firma ApS 2026"));
}

TEST(PrintJobTest, TitlesInTheDocumentsLanguage) {
    test::LayoutMapper m;
    skrivEtiketter(m);
    const TTitelKontekst k;
    TFakturaRec f;
    f.Fakturanr = 1043;
    f.Id = 57;
    EXPECT_EQ(DokumentTitel(f, uaFaktura, false, k), QStringLiteral("Faktura, fakturanr. 1043"));
    EXPECT_EQ(DokumentTitel(f, uaFaktura, true, k), QStringLiteral("Faktura 1043"));
    EXPECT_EQ(DokumentTitel(f, uaKoebskreditnota, false, k), QStringLiteral("Købskreditnota, kreditnotanr. 1043"));
    EXPECT_EQ(DokumentTitel(f, uaTilbud, false, k), QStringLiteral("Tilbud, tilbudsnr. 57"));
    EXPECT_EQ(DokumentTitel(f, uaOrdre, true, k), QStringLiteral("Ordre 57"));
    EXPECT_EQ(DokumentTitel(f, uaRykker1, false, k), QStringLiteral("1. rykker"));
    EXPECT_EQ(DokumentTitel(f, uaRykker1, true, k), QStringLiteral("1. rykker"));
    f.Fakturanr = 0;
    EXPECT_EQ(DokumentTitel(f, uaFaktura, true, k), QStringLiteral("Faktura 0"));
    f.Sprog = 1;
    EXPECT_EQ(DokumentTitel(f, uaOrdrebekraeftelse, false, k), QStringLiteral("L1-5, l1-14 57"));
}

// The shipped labels carry their blank (or ": ") before a value; a title puts one blank of its own.
TEST(PrintJobTest, TitlesFromTheShippedLabelsHaveOneBlankBeforeTheNumber) {
    test::LayoutMapper m;
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVIST_RESOURCES "/etiket.dat"), m.program() + "etiket.dat"));
    const TTitelKontekst k;
    TFakturaRec f;
    f.Fakturanr = 1043;
    f.Id = 57;
    const std::vector<std::tuple<int, int, QString>> tilfaelde{
        {0, uaFaktura, "Faktura, fakturanr. 1043"},
        {0, uaTilbud, "Tilbud, tilbudsnr. 57"},
        {1, uaKreditnota, "Credit note, credit note no. 1043"},
        {3, uaFaktura, "Facture, n° de facture 1043"},
    };
    for (const auto& [sprog, art, titel] : tilfaelde) {
        f.Sprog = quint8(sprog);
        EXPECT_EQ(DokumentTitel(f, art, false, k), titel) << sprog << " " << art;
    }
}

// A stored list shorter than 54 labels asks for the update once per name: a Cancel, or an update that
// leaves the list short, goes on with what is there instead of asking again and again.
TEST(PrintJobTest, ShortLabelListAsksOnceAndNeverTraps) {
    test::LayoutMapper m;
    skrivEtiketter(m);
    ScriptetSvarer svarer;
    int aabnet = 0;
    TTitelKontekst k{QString(), &svarer, [&] {
                         ++aabnet;
                         return false;
                     }};
    EXPECT_EQ(DokumenttypeNavn(uaKreditnota, 2, k), QStringLiteral("Kreditnota"));
    EXPECT_EQ(aabnet, 1);
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder().front().startsWith("Der er tilføjet nye standardetiketter"));
    EXPECT_EQ(DokumenttypeNavn(uaPlukseddel, 2, k), QString()); // label 53 is not there

    k.opdaterEtiketter = [&] {
        ++aabnet;
        return true; // OK, but the list stays short
    };
    EXPECT_EQ(DokumenttypeNavn(uaFaktura, 2, k), QStringLiteral("Faktura"));
    EXPECT_EQ(aabnet, 3);

    // An update that completes the list gives the new name at once.
    k.opdaterEtiketter = [&] {
        QStringList hele = BilagsTekster();
        hele[53] = QStringLiteral("Pakkeliste");
        m.env.writeFile("program/etiket.dat", TekstfilBytes({"Etiket_2=" + SkrivKommatekst(hele)}));
        return true;
    };
    EXPECT_EQ(DokumenttypeNavn(uaPlukseddel, 2, k), QStringLiteral("Pakkeliste"));
    svarer.nulstil();
    EXPECT_EQ(DokumenttypeNavn(uaPlukseddel, 2, k), QStringLiteral("Pakkeliste"));
    EXPECT_TRUE(svarer.beskeder().isEmpty());
}

} // namespace kvist
