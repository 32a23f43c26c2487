/*
 * Checks when the label file counts as outdated, how a document's email address is found among the
 * card lines, and how asking for a document title can set off the label update. The label tests
 * write a program copy and a user copy of the file and vary the length of the first language's
 * list. The last test goes through the user interface, so the message box and the form get
 * scripted answers, installed before the title is asked for.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include "common/dialog_svarer.h"

#include "foundation/comma_text.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "layouts/forms/frm_tekster.h"
#include "layouts/label_texts.h"
#include "layouts/layout_folders.h"
#include "layouts/print_job.h"
#include "platform/gui/message_boxes.h"

namespace {

// The number after "Etiket_" is the language. Language 0 gets the first antal standard texts and
// language 1 at most 40, so only the first list varies between the files built here.
QByteArray etiketfilMed(int antal) {
    return kvist::TekstfilBytes({"Sprog=Dansk,Engelsk",
                                 "Etiket_0=" + kvist::SkrivKommatekst(kvist::BilagsTekster().mid(0, antal)),
                                 "Etiket_1=" + kvist::SkrivKommatekst(kvist::BilagsTekster().mid(0, 40))});
}

} // namespace

TEST(LabelUpdateTest, TheFirstLanguagesShortListAsksForTheUpdate) {
    kvist::test::LayoutMapper m;
    EXPECT_FALSE(kvist::EtiketterSkalOpdateres()); // no label file anywhere: nothing to update
    m.env.writeFile("program/etiket.dat", etiketfilMed(54));
    EXPECT_FALSE(kvist::EtiketterSkalOpdateres()); // language 1 short does not count
    // The user's copy is the one in use.
    m.env.writeFile("data/Brugerdata/etiket.dat", etiketfilMed(50));
    // The program's copy still holds 54 texts, so this answer can only come from the 50 in the
    // user's copy.
    EXPECT_TRUE(kvist::EtiketterSkalOpdateres());
    m.env.writeFile("data/Brugerdata/etiket.dat", etiketfilMed(54));
    EXPECT_FALSE(kvist::EtiketterSkalOpdateres());
    m.env.writeFile("data/Brugerdata/etiket.dat", kvist::TekstfilBytes({"Sprog=Dansk"}));
    EXPECT_TRUE(kvist::EtiketterSkalOpdateres()); // no list for language 0 at all
}

TEST(LabelUpdateTest, TheDefaultAddressOfADocumentIsItsCardsEmail) {
    // A card line is positional: the number is field 0, the email field 8, the debtor account
    // field 19 and the creditor account field 20. The other fields just keep the positions right.
    auto kort = [](const char* nr, const char* debitor, const char* kreditor, const char* email) {
        QStringList f(33);
        f[0] = QString::fromLatin1(nr);
        f[1] = QStringLiteral("Kort ") + f[0];
        f[8] = QString::fromUtf8(email);
        f[19] = QString::fromLatin1(debitor);
        f[20] = QString::fromLatin1(kreditor);
        return kvist::SkrivKommatekst(f);
    };
    const QStringList kortListe{kort("1", "10001", "", "a@eksempel.dk"),
                                kort("2", "", "3112999999", "b@eksempel.dk; c@eksempel.dk"),
                                kort("3", "10003", "", "")};
    struct Tilfaelde {
        quint32 konto;
        const char* forventet;
    };
    // Account 3112999999 exceeds the signed 32-bit maximum of 2147483647, hence the unsigned type.
    // Several addresses come back as one unsplit string. Account 0 must find nothing, although
    // cards 1 and 2 each have an empty account field that would read as 0.
    for (const Tilfaelde& t : std::initializer_list<Tilfaelde>{{10001, "a@eksempel.dk"},
                                                               {3112999999u, "b@eksempel.dk; c@eksempel.dk"},
                                                               {10003, ""},
                                                               {1, ""}, // a card number is no account
                                                               {99999, ""},
                                                               {0, ""}}) {
        kvist::TFakturaRec r;
        r.Konto = t.konto;
        EXPECT_EQ(kvist::HentBilagEmail(r, kortListe), QString::fromUtf8(t.forventet)) << t.konto;
    }
}

TEST(LabelUpdateTest, AWindowsTitleContextTellsAndOpensTheEditorInItsUpdateMode) {
    kvist::test::LayoutMapper m;
    m.env.writeFile("program/etiket.dat", etiketfilMed(54));
    m.env.writeFile("data/Brugerdata/etiket.dat", etiketfilMed(50));
    // The window's boxes are answered by a script that keeps what it was told.
    kvist::ScriptetSvarer beskeder;
    kvist::InstalleretSvarer installeret(beskeder);
    kvist::TTitelKontekst k;
    kvist::SaetVinduesTitelKroge(k, nullptr);
    QStringList vist;
    // The messages are copied at the moment the form opens, so vist also proves the order: the box
    // was answered before the editor appeared.
    kvist::test::ModalSvarer svar([&](QWidget* w) {
        if (w->objectName() == QLatin1String("frmTekster")) {
            vist = beskeder.beskeder();
            vist << w->objectName();
            // The click is queued, not made here, so that it arrives once the form's own event
            // loop is running.
            QTimer::singleShot(0, w->findChild<QPushButton*>(QStringLiteral("btnOK")), &QPushButton::click);
        }
    });
    // The title comes from the updated list; label 53 is the pick list's name.
    EXPECT_EQ(kvist::DokumenttypeNavn(kvist::uaPlukseddel, 0, k), kvist::BilagsTekster().at(53));
    EXPECT_EQ(vist, (QStringList{
                        "Der er tilføjet nye standardetiketter til formulardesigneren. Du skal opdatere dine "
                        "brugeretiketter.",
                        "frmTekster"}));
}
