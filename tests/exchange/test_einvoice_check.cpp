// The e-invoice check before posting: the form's user fields by the settings' mapping, the two
// addresses, the company and each line, as warnings asked about and errors that stop.
#include <gtest/gtest.h>

#include "common/qt_print.h"
#include "exchange/edocument.h"
#include "exchange/einvoice_check.h"
#include "foundation/message_box.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

class EFakturaTjekTest : public ::testing::Test {
protected:
    EFakturaTjekTest() {
        firma.SE = "12345678";
        firma.Email = "post@kvist.dk";
        firma.Adresse = {"Skovvej 1", "8000 Aarhus C"};
        kilde.Firma = &firma;
        // Field 2 requisition, 3 reference, 4 CVR, 5 EAN (the settings' defaults).
        form.Adresse = {"Hansen A/S", "Gade 2", "8000 Aarhus C"};
        form.Brugerfelter = {"", "R-17", "Bo Hansen", "87654321", "5790000123452", ""};
        form.Linjer = {{"V1", "Skrue", "1010", "2", "stk.", "100,00", ""}, {"", "Tak for handlen", "", "", "", "", ""}};
    }
    RegnskabsEgenskaber firma;
    TEBilagKilde kilde;
    TEFakturaForm form;
};

} // namespace

TEST_F(EFakturaTjekTest, ProblemsAreListedAsWarningsAndErrorsInTheirOrder) {
    EXPECT_EQ(EFakturaProblemer(form, kilde).Advarsler, QString());
    EXPECT_EQ(EFakturaProblemer(form, kilde).Fejl, QString());

    // An EAN number of 12 characters warns; the CVR number of 8 still satisfies the rules.
    form.Brugerfelter[4] = "579000012345";
    EXPECT_EQ(EFakturaProblemer(form, kilde).Advarsler, "- Ikke gyldigt EAN-lokationsnr.\r");
    EXPECT_EQ(EFakturaProblemer(form, kilde).Fejl, QString());
    // Without an EAN number the CVR number must be 8 characters.
    form.Brugerfelter[3] = "DE123";
    EXPECT_EQ(EFakturaProblemer(form, kilde).Fejl, "- Ikke gyldigt CVR-nr.\r");

    // Everything at once: no mapping for the requisition field, an empty reference, the company
    // without CVR number and e-mail, addresses without postal codes, a line without quantity and
    // with an unknown unit.
    kilde.MapRekv = 0;
    form.Brugerfelter[2].clear();
    firma.SE = "1234";
    firma.Email.clear();
    firma.Adresse = {"Skovvej 1"};
    form.Adresse = {"Hansen A/S"};
    form.Linjer[0][3] = "0";
    form.Linjer[0][4] = "kasse";
    const TEFakturaProblemer p = EFakturaProblemer(form, kilde);
    EXPECT_EQ(p.Advarsler,
              "- Ikke gyldigt EAN-lokationsnr.\r"
              "- Kvistborg kunne ikke udtrække et postnummer fra bilagets adressefelt. Du skal kontrollere, at "
              "postnummer og by står på en selvstændig linje i adressefeltet.\r"
              "- Kvistborg kunne ikke udtrække et postnummer fra adressefeltet med dit firmas oplysninger. Du skal "
              "kontrollere, at postnummer og by står på en selvstændig linje i adressefeltet.\r");
    EXPECT_EQ(p.Fejl, "- Ikke gyldigt Rekvisitionsnr.\r"
                      "- Ikke gyldigt CVR-nr.\r"
                      "- Ikke gyldigt Deres ref.\r"
                      "- CVR-nr under Egenskaber, Firmaoplysninger er ikke korrekt angivet.\r"
                      "- E-mail under Egenskaber skal være udfyldt.\r"
                      "- Linje 1: Der er ikke angivet gyldigt antal.\r"
                      "- Enhed i varelinje nr. 1, er ikke gyldig.\r");
}

TEST_F(EFakturaTjekTest, ErrorsStopAndWarningsAreAskedAbout) {
    ScriptetSvarer svarer;
    EXPECT_TRUE(TjekEFakturaData(form, kilde, svarer));
    EXPECT_TRUE(svarer.spurgt().empty());

    // A warning: No goes on, Yes stops.
    form.Brugerfelter[4].clear();
    svarer.svar(IDNO);
    EXPECT_TRUE(TjekEFakturaData(form, kilde, svarer));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst,
              "Kvistborg fandt problemer ift. at lave en elektronisk udgave af fakturaen iht. OIOUBL/OIOXML-standarden:"
              "\r\r- Ikke gyldigt EAN-lokationsnr.\r\rØnsker du at afbryde?");
    EXPECT_EQ(svarer.spurgt()[0].titel, "Advarsel");
    EXPECT_EQ(svarer.spurgt()[0].flag, unsigned(MB_YESNO | MB_ICONWARNING));
    svarer.svar(IDYES);
    EXPECT_FALSE(TjekEFakturaData(form, kilde, svarer));

    // An error is told and stops, whatever the warnings.
    svarer.nulstil();
    firma.Email.clear();
    EXPECT_FALSE(TjekEFakturaData(form, kilde, svarer));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt()[0].tekst.endsWith("standarden:\r\r- E-mail under Egenskaber skal være udfyldt.\r"))
        << svarer.spurgt()[0].tekst.toStdString();
    EXPECT_EQ(svarer.spurgt()[0].titel, "Fejl");
}

} // namespace kvist
