// The document editor's header driven with the keyboard: the side grid's card types and the
// characters its cells take, a card-paid webshop order's cash account, how a posted document
// looks and where the focus starts, the address hints, the window's picture and help, its size and
// currency list, Esc from every header field, and Enter from every field of every kind.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>

#include "cards_items/card_file.h"
#include "common/dialog_svarer.h"
#include "common/screen_size.h"
#include "documents/document_damage.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/document_posting.h"
#include "documents/forms/bar_label.h"
#include "documents/forms/bilag_ikoner.h"
#include "documents/faktura_vindue_fixture.h"
#include "documents/forms/frm_faktura.h"
#include "foundation/comma_text.h"
#include "foundation/controls/impstringgrid.h"
#include "ledger/engine_fixture.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

// The document editor's fixture (a customer, a supplier, the items), its window made active.
class FakturaHovedTest : public test::FakturaVindueTest {
protected:
    static void vis(TfrmFaktura& f) {
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // A sales order for card 1 with one item line, stored from the keyboard; posted when asked.
    TFakturaRec gemOrdre(bool bogfoer) {
        TfrmFaktura f(k, 0, s.svarer);
        vis(f);
        f.txtDebKred->setFocus();
        QTest::keyClicks(f.txtDebKred, QStringLiteral("1"));
        tast(Qt::Key_Tab);
        tast(Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.isgVarer->EditorMode(); }));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("V1"));
        for (int i = 0; i < 3; ++i)
            tast(Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        tast(Qt::Key_Return);
        f.chkBogfoer->setChecked(bogfoer);
        f.btnOK->click();
        EXPECT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
        return f.GemtBilag();
    }
};

} // namespace

// A purchase invoice's card type is picked from the card types' list; the other side-grid cells
// take only the characters of a date, a payment id or an account number.
TEST_F(FakturaHovedTest, TheCardTypeIsPickedFromItsListAndCellsTakeOnlyTheirCharacters) {
    TfrmFaktura f(k, 2, s.svarer);
    vis(f);
    f.isgRykker->setFocus();
    f.isgRykker->setCurrentCell(0, 1);
    tast(Qt::Key_F2);
    auto* kortart = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(kortart, nullptr);
    QStringList arter;
    for (int i = 0; i < kortart->count(); ++i)
        arter << kortart->itemText(i);
    EXPECT_EQ(arter, QStringList({"+01", "+04", "+05", "+10", "+11", "+15", "+71", "+73", "+75"}));
    tast(Qt::Key_Down);
    tast(Qt::Key_Down);
    tast(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.isgRykker->item(0, 1)->text() == "+04"; }))
        << f.isgRykker->item(0, 1)->text().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == f.isgRykker; }));
    // A card type can also be typed, in the characters the cell takes.
    tast(Qt::Key_F2);
    ASSERT_TRUE(qobject_cast<QComboBox*>(QApplication::focusWidget()));
    tast(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7x1"));
    tast(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.isgRykker->item(0, 1)->text() == "71"; }))
        << f.isgRykker->item(0, 1)->text().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == f.isgRykker; }));

    // Account number, and the run's date: letters and blanks are dropped as they are typed.
    for (const auto& [raekke, skrevet, staar] : std::initializer_list<std::tuple<int, const char*, const char*>>{
             {2, "12ab 34", "1234"}, {3, "1x5-0y3-2", "15-03-2"}}) {
        f.isgRykker->setCurrentCell(raekke, 1);
        tast(Qt::Key_F2);
        ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << raekke;
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(skrevet));
        EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), staar) << raekke;
        tast(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == f.isgRykker; })) << raekke;
    }
    EXPECT_EQ(f.isgRykker->item(2, 1)->text(), "1234");
    // A sales document's side grid is no card-type list.
    TfrmFaktura salg(k, 0, s.svarer);
    salg.AabnBilag(gemOrdre(true), false);
    vis(salg);
    salg.isgRykker->setFocus();
    salg.isgRykker->setCurrentCell(0, 1);
    tast(Qt::Key_F2);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
}

// A webshop order paid by card is a cash sale on the set's card account when that is an account
// of the chart; its cash choice is not kept as the user's.
TEST_F(FakturaHovedTest, AWebshopOrderPaidByCardIsACashSaleOnTheCardAccount) {
    const TFakturaRec ordren = gemOrdre(false);
    TRegnskab& r = *s.regnskab;
    for (const auto& [kortbetalt, kortkonto, kontant, konto] :
         std::initializer_list<std::tuple<bool, const char*, bool, const char*>>{{true, "58000", true, "58000"},
                                                                                 {true, "99999", false, "58200"},
                                                                                 {true, "", false, "58200"},
                                                                                 {false, "58000", false, "58200"}}) {
        TFakturaTekster t;
        ASSERT_TRUE(HentFakturaTekster(ordren.Id, 0, QString(), r.Bilagstekster, t));
        t[14] = QStringLiteral("W-7");
        t[15] = kortbetalt ? QStringLiteral("1") : QStringLiteral("0");
        GemFakturaTekster(ordren.Id, 0, t, s.mappe, r.Bilagstekster);
        r.Egenskaber.CardAccount = QString::fromLatin1(kortkonto);
        {
            TfrmFaktura f(k, 0, s.svarer);
            f.AabnBilag(ordren, false);
            vis(f);
            EXPECT_EQ(f.chkKontantSalg->isChecked(), kontant) << kortkonto;
            EXPECT_EQ(f.txtKontantKonto->text(), konto) << kortkonto;
            tast(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
        }
        EXPECT_EQ(RegIni().readString("Faktura", "KontantKonto", "58200"), "58200") << kortkonto;
        EXPECT_FALSE(RegIni().readBool("Faktura", "Kontant", false)) << kortkonto;
    }
}

// A posted document is looked at: its card, dates, currency, address and lines in the button
// colour, the focus in the actions box. A new document starts in the card number.
TEST_F(FakturaHovedTest, APostedDocumentLooksReadOnlyAndStartsInTheActionsBox) {
    k.VisUdskriftsdialog = [](int, qint64, double, int) { return false; };
    k.UdskrivBilag = [](const TFakturaRec&, int) {};
    const TFakturaRec faktura = gemOrdre(true);
    ASSERT_NE(faktura.Fakturanr, 0);
    for (const bool bogfoert : {true, false}) {
        TfrmFaktura f(k, 0, s.svarer);
        if (bogfoert) f.AabnBilag(faktura, false);
        vis(f);
        EXPECT_EQ(QApplication::focusWidget(), bogfoert ? static_cast<QWidget*>(f.chkUdskriv) : f.txtDebKred);
        const QColor knap = f.palette().color(QPalette::Button);
        for (QWidget* w : std::initializer_list<QWidget*>{f.dtpDato, f.dtpForfald, f.txtDebKred, f.cmbValuta,
                                                          f.memAdresse, f.isgVarer})
            EXPECT_EQ(w->palette().color(QPalette::Base) == knap, bogfoert) << w->objectName().toStdString();
        // Tab from the actions box never lands in the lines of a posted document.
        for (int i = 0; i < 30 && bogfoert; ++i) {
            tast(Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), f.isgVarer);
        }
    }
}

// The address and delivery-address memos show all their lines as their hint.
// The card number and the supplier's voucher number keep the number value of what is typed or
// pasted: only digits, no leading zeros, and 0 alone leaves the field empty, so "02" finds card 2
// and the document gets its account.
TEST_F(FakturaHovedTest, TheNumberFieldsKeepTheNumberValueOfWhatIsTyped) {
    TfrmFaktura f(k, 2, s.svarer);
    vis(f);
    for (QLineEdit* felt : {f.txtKredFakNr, f.txtDebKred}) {
        for (const auto& [skrevet, indsat, staar] : std::initializer_list<std::tuple<const char*, bool, const char*>>{
                 {"0", false, ""}, {"007", false, "7"}, {"00470", false, "470"}, {"4a7", false, "47"},
                 {"0 12-34", true, "1234"}}) {
            felt->setFocus();
            felt->clear();
            if (indsat) {
                QApplication::clipboard()->setText(QString::fromLatin1(skrevet));
                QTest::keyClick(felt, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(felt, QString::fromLatin1(skrevet));
            }
            EXPECT_EQ(felt->text(), QString::fromLatin1(staar)) << felt->objectName().toStdString() << " " << skrevet;
        }
    }
    QApplication::clipboard()->clear();
    f.txtDebKred->clear();
    QTest::keyClicks(f.txtDebKred, QStringLiteral("02"));
    tast(Qt::Key_Return);
    EXPECT_EQ(f.txtDebKred->text(), "2");
    EXPECT_TRUE(f.memAdresse->toPlainText().startsWith(QString::fromUtf8("Leverandør ApS")))
        << f.memAdresse->toPlainText().toStdString();
}

TEST_F(FakturaHovedTest, TheAddressMemosShowTheirLinesAsTheirHint) {
    TfrmFaktura f(k, 0, s.svarer);
    vis(f);
    f.memLevAdr->setFocus();
    QTest::keyClicks(f.memLevAdr, QStringLiteral("Lager 2"));
    QTest::keyClick(f.memLevAdr, Qt::Key_Return);
    QTest::keyClicks(f.memLevAdr, QStringLiteral("7100 Vejle"));
    EXPECT_EQ(f.memLevAdr->toolTip(), "Lager 2, 7100 Vejle");
    f.txtDebKred->setFocus();
    QTest::keyClicks(f.txtDebKred, QStringLiteral("1"));
    tast(Qt::Key_Return);
    EXPECT_EQ(f.memAdresse->toolTip(), "Kunde A/S, Vejen 1");
    f.memLevAdr->clear();
    EXPECT_EQ(f.memLevAdr->toolTip(), "");
}

// The window's picture is the documents page's picture of the kind and state; F1 opens the help of
// the kind, or of the side grid where it has the focus; every such page exists.
TEST_F(FakturaHovedTest, PictureAndHelpFollowTheKindAndState) {
    struct Tilfaelde {
        int art;
        bool bogfoert;
        int ikon;
        int emne;
        int sideEmne;
    };
    const TFakturaRec faktura = gemOrdre(true);
    for (const Tilfaelde& t : {Tilfaelde{0, false, 57, 560, 1244}, Tilfaelde{0, true, 48, 560, 567},
                               Tilfaelde{1, false, 49, 561, 1244}, Tilfaelde{2, false, 63, 562, 1246},
                               Tilfaelde{2, true, 50, 562, 1246}, Tilfaelde{3, false, 51, 563, -1},
                               Tilfaelde{3, true, 51, 563, -1}, Tilfaelde{12, false, 65, 564, 1244}}) {
        EXPECT_EQ(TfrmFaktura::VinduesIkon(t.art, t.bogfoert), t.ikon) << t.art << t.bogfoert;
        EXPECT_FALSE(BilagIkonBillede(t.ikon).isNull());
        for (const int emne : {t.emne, t.sideEmne})
            EXPECT_TRUE(emne < 0 || QFileInfo(QStringLiteral(KVIST_RESOURCES "/hjaelp/%1.htm").arg(emne)).isFile())
                << emne;
    }
    EXPECT_TRUE(BilagIkonBillede(-1).isNull());

    for (const Tilfaelde& t : {Tilfaelde{0, true, 48, 560, 567}, Tilfaelde{2, false, 63, 562, 1246},
                               Tilfaelde{12, false, 65, 564, 1244}}) {
        QList<int> emner;
        k.Hjaelp = [&emner](int e) { emner << e; };
        TfrmFaktura f(k, t.art, s.svarer);
        if (t.bogfoert) f.AabnBilag(faktura, false);
        vis(f);
        EXPECT_EQ(f.windowIcon().cacheKey(), BilagIkonBillede(t.ikon).cacheKey()) << t.art;
        tast(Qt::Key_F1);
        f.isgRykker->setFocus();
        f.isgRykker->setCurrentCell(0, 1);
        tast(Qt::Key_F1);
        EXPECT_EQ(emner, QList<int>({t.emne, t.sideEmne})) << t.art;
    }
}

// Without a size of its own the window opens at 640 × 480 with 100 more each way where the screen
// has room for it and its frame, never cut by the screen, its lines grid showing its titles and a line at least; a size
// left larger than the screen comes back on it. The currencies are sorted with the base currency chosen.
TEST_F(FakturaHovedTest, TheWindowFitsTheScreenAndListsItsCurrenciesSorted) {
    // The room inside the frame: the frame too lies on the screen (on an 800 x 600 screen the window
    // is 480 high, as 580 and its title bar would reach past the screen's foot).
    const QWidget ramme;
    const QRect plads = QGuiApplication::primaryScreen()->availableGeometry().marginsRemoved(Vinduesramme(ramme));
    ordre.Valutaer = {QStringLiteral("USD"), QStringLiteral("DKK"), QStringLiteral("EUR"), QStringLiteral("AUD")};
    {
        TfrmFaktura f(k, 0, s.svarer);
        EXPECT_GE(f.width(), std::min(plads.width(), 640 + (740 <= plads.width() ? 100 : 0)));
        EXPECT_GE(f.height(), std::min(plads.height(), 480 + (580 <= plads.height() ? 100 : 0)));
        EXPECT_LE(f.width(), std::max(plads.width(), f.minimumWidth()));
        EXPECT_LE(f.height(), std::max(plads.height(), f.minimumHeight()));
        QStringList valutaer;
        for (int i = 0; i < f.cmbValuta->count(); ++i)
            valutaer << f.cmbValuta->itemText(i);
        EXPECT_EQ(valutaer, QStringList({"AUD", "DKK", "EUR", "USD"}));
        EXPECT_EQ(f.cmbValuta->currentText(), "DKK");
        // The lines grid shows its titles and a line.
        vis(f);
        EXPECT_GE(f.isgVarer->viewport()->height(), 2 * f.isgVarer->DefaultRowHeight());

        // A thousand lines of the largest amount a line can hold: the totals and the margin are
        // shown whole and the window stays on the screen.
        f.isgVarer->setRowCount(1001);
        for (int r = 1; r <= 1000; ++r) {
            f.isgVarer->setCells(1, r, QStringLiteral("V1"));
            f.isgVarer->setCells(4, r, QStringLiteral("1"));
            f.isgVarer->setCells(6, r, QStringLiteral("999.999.999,99"));
            f.isgVarer->setCells(8, r, QStringLiteral("24999999997"));
            f.isgVarer->setCells(9, r, QStringLiteral("99999999999"));
            f.isgVarer->setCells(16, r, QStringLiteral("50000000000"));
        }
        k.MomsLinjevis = true;
        f.BeregnTotaler();
        ASSERT_EQ(f.lblNetto->text(), "999.999.999.990,00");
        QTest::qWait(0);
        QApplication::processEvents();
        // Shown, the window's own frame is known.
        EXPECT_LE(f.minimumWidth(),
                  QGuiApplication::primaryScreen()->availableGeometry().marginsRemoved(Vinduesramme(f)).width());
        EXPECT_LE(f.frameGeometry().right(), QGuiApplication::primaryScreen()->availableGeometry().right());
        for (const QLabel* l : {f.lblNetto, f.lblMoms, f.lblBrutto})
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        for (int r = 0; r < 3; ++r) {
            const QTableWidgetItem* c = f.isgRykker->item(r, 1);
            const int vist = f.isgRykker->viewport()->width() - f.isgRykker->columnViewportPosition(1);
            EXPECT_GE(std::min(vist, f.isgRykker->columnWidth(1)),
                      f.isgRykker->fontMetrics().horizontalAdvance(c->text()))
                << c->text().toStdString();
        }
    }
    RegIni().writeInteger(QStringLiteral("Faktura"), QStringLiteral("Height"), 5000);
    RegIni().writeInteger(QStringLiteral("Faktura"), QStringLiteral("Width"), 9000);
    TfrmFaktura stor(k, 0, s.svarer);
    EXPECT_EQ(stor.size(), QSize(std::max(plads.width(), stor.minimumWidth()), std::max(plads.height(), stor.minimumHeight())));
}

// A fresh window of every kind opens at exactly 740 × 580 (640 × 480 at 96 dpi scaled, 100 more
// each way) on a screen with room for it, and every control it shows lies inside it at no less
// than its smallest size.
TEST_F(FakturaHovedTest, AFreshWindowOpensAtItsStandardSizeWithEveryControlInside) {
    const QScreen* skaerm = QGuiApplication::primaryScreen();
    const double skala = skaerm->logicalDotsPerInch() / 96.0;
    const QSize standard(qRound(640 * skala) + 100, qRound(480 * skala) + 100);
    ASSERT_TRUE(skaerm->availableGeometry().width() >= standard.width() &&
                skaerm->availableGeometry().height() >= standard.height());
    for (int art : {0, 1, 2, 3, 12}) {
        TfrmFaktura f(k, art, s.svarer);
        vis(f);
        EXPECT_EQ(f.size(), standard) << art;
        for (QWidget* w : f.findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&f) || w->isWindow() || w->parentWidget()->inherits("QAbstractScrollArea")) continue;
            const QRect r(w->mapTo(&f, QPoint(0, 0)), w->size());
            EXPECT_TRUE(f.rect().contains(r)) << art << ' ' << w->metaObject()->className() << ' '
                                               << w->objectName().toStdString();
            if (w->parentWidget()->inherits("QAbstractSpinBox") || w->parentWidget()->inherits("QComboBox")) continue;
            if (w->inherits("QAbstractButton") || w->inherits("QLineEdit") || w->inherits("QComboBox") ||
                w->inherits("QAbstractSpinBox"))
                EXPECT_GE(w->height(), w->minimumSizeHint().height())
                    << art << ' ' << w->metaObject()->className() << ' ' << w->objectName().toStdString();
        }
    }
}

// On a screen of 640 x 480, 800 x 600 and 1024 x 768 the window, empty, with a thousand lines of
// the largest amount and with a line of the largest margin, lies whole on the screen with its
// frame, may be made as small as the screen holds, and shows its totals, its margin and the line's
// figures whole: the window widens for its figures where the screen has room and moves left to
// stay on it; where it has none the fields scroll.
TEST_F(FakturaHovedTest, OnEveryScreenTheWindowStaysWholeWithItsFiguresWhole) {
    const QSize skaerm = test::TestensSkaerm();
    if (skaerm.isEmpty()) {
        for (const QSize stoerrelse : {QSize(640, 480), QSize(800, 600), QSize(1024, 768)})
            EXPECT_TRUE(test::KoerPaaSkaerm(
                stoerrelse, QStringLiteral("FakturaHovedTest.OnEveryScreenTheWindowStaysWholeWithItsFiguresWhole")));
        return;
    }
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), skaerm);
    TfrmFaktura f(k, 0, s.svarer);
    const QRect omraade = QGuiApplication::primaryScreen()->availableGeometry();
    const auto helPaaSkaermen = [&](const char* hvornaar) {
        SCOPED_TRACE(hvornaar);
        const QMargins ramme = Vinduesramme(f);
        EXPECT_TRUE(omraade.contains(f.geometry().marginsAdded(ramme)))
            << f.x() << "," << f.y() << " " << f.width() << "x" << f.height();
        const QRect plads = omraade.marginsRemoved(ramme);
        EXPECT_LE(f.minimumWidth(), plads.width());
        EXPECT_LE(f.minimumHeight(), plads.height());
        // Every figure whole in its label, and the totals, OK and Annuller inside the window.
        for (const QLabel* l : {f.lblNetto, f.lblMoms, f.lblBrutto})
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width()) << l->text().toStdString();
        for (int r = 0; r < 3; ++r) {
            const QTableWidgetItem* c = f.isgRykker->item(r, 1);
            const int vist = f.isgRykker->viewport()->width() - f.isgRykker->columnViewportPosition(1);
            EXPECT_GE(std::min(vist, f.isgRykker->columnWidth(1)),
                      f.isgRykker->fontMetrics().horizontalAdvance(c->text()))
                << c->text().toStdString();
        }
    };
    const auto* rulle = f.findChild<QScrollArea*>(QStringLiteral("srlFaktura"));
    ASSERT_NE(rulle, nullptr);
    const auto iRullefeltet = [&](const QWidget* w) {
        return QRect(w->mapTo(rulle->viewport(), QPoint(0, 0)), w->size());
    };
    // OK and Annuller show inside the window wherever its fields are scrolled to, and the totals
    // and the margin grid lie within the width the fields show before any scrolling sideways, the
    // totals whole.
    const auto knapperOgTotalerSes = [&](const char* hvornaar) {
        SCOPED_TRACE(hvornaar);
        QScrollBar* vandret = rulle->horizontalScrollBar();
        QScrollBar* lodret = rulle->verticalScrollBar();
        for (const int v : {vandret->minimum(), vandret->maximum()})
            for (const int l : {lodret->minimum(), lodret->maximum()}) {
                vandret->setValue(v);
                lodret->setValue(l);
                for (const QPushButton* b : {f.btnOK, f.btnAnnuller}) {
                    EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
                    EXPECT_TRUE(f.rect().contains(QRect(b->mapTo(&f, QPoint(0, 0)), b->size())))
                        << b->text().toStdString() << " ved " << v << "," << l;
                    if (rulle->isAncestorOf(b))
                        EXPECT_TRUE(rulle->viewport()->rect().contains(iRullefeltet(b)))
                            << b->text().toStdString() << " ved " << v << "," << l;
                }
            }
        vandret->setValue(vandret->minimum());
        lodret->setValue(lodret->minimum());
        for (const QLabel* l : {f.lblNetto, f.lblMoms, f.lblBrutto})
            EXPECT_TRUE(rulle->viewport()->rect().contains(iRullefeltet(l)))
                << l->text().toStdString() << " " << iRullefeltet(l).x() << "+" << l->width() << " i "
                << rulle->viewport()->width();
        const QRect side = iRullefeltet(f.isgRykker);
        EXPECT_TRUE(side.left() >= 0 && side.right() <= rulle->viewport()->rect().right())
            << side.x() << "+" << side.width() << " i " << rulle->viewport()->width();
    };
    vis(f);
    // In the middle of the screen, as the desktop puts it.
    f.move(omraade.left() + std::max(0, (omraade.width() - f.frameGeometry().width()) / 2),
           omraade.top() + std::max(0, (omraade.height() - f.frameGeometry().height()) / 2));
    QApplication::processEvents();
    helPaaSkaermen("tom");
    knapperOgTotalerSes("tom");
    f.isgVarer->setRowCount(1001);
    for (int r = 1; r <= 1000; ++r) {
        f.isgVarer->setCells(1, r, QStringLiteral("V1"));
        f.isgVarer->setCells(4, r, QStringLiteral("1"));
        f.isgVarer->setCells(6, r, QStringLiteral("999.999.999,99"));
        f.isgVarer->setCells(8, r, QStringLiteral("24999999997"));
        f.isgVarer->setCells(9, r, QStringLiteral("99999999999"));
        f.isgVarer->setCells(16, r, QStringLiteral("50000000000"));
    }
    k.MomsLinjevis = true;
    f.BeregnTotaler();
    ASSERT_EQ(f.lblNetto->text(), "999.999.999.990,00");
    // The window has taken what room it will.
    const auto staarStille = [&] {
        QRect foer;
        return QTest::qWaitFor([&] {
            QApplication::processEvents();
            const QRect nu = f.frameGeometry();
            const bool stille = nu == foer;
            foer = nu;
            return stille;
        });
    };
    ASSERT_TRUE(staarStille());
    helPaaSkaermen("med tusind linjer");
    knapperOgTotalerSes("med tusind linjer");
    // Where the screen has room for the fields, nothing scrolls.
    if (skaerm.width() >= 800) EXPECT_EQ(rulle->horizontalScrollBar()->maximum(), 0);
    if (skaerm.height() >= 768) EXPECT_EQ(rulle->verticalScrollBar()->maximum(), 0);

    // One line with the largest margin, shown in the line information above the grid: its figures
    // whole, on one line 4 pixels inside the bar's right end where the screen lets the window be
    // wide enough, else on more lines; never at the cost of the totals.
    f.isgVarer->setRowCount(2);
    f.isgVarer->setCells(4, 1, QStringLiteral("1000"));
    f.isgVarer->setCells(8, 1, QStringLiteral("24999999997000"));
    f.isgVarer->setCells(9, 1, QStringLiteral("99999999999000"));
    f.isgVarer->setCells(16, 1, QStringLiteral("0"));
    f.BeregnTotaler();
    ASSERT_EQ(f.lblNetto->text(), "999.999.999.990,00");
    f.VisLinjeInfo(1);
    const QString tal = QString::fromUtf8("Købspris: 0,00   Dækningsbidrag: 999.999.999.990,00   Dækningsgrad: ") +
                        QLocale().toString(100.0, 'f', 1) + QLatin1Char('%');
    ASSERT_TRUE(f.lblVareInfo->text().endsWith(tal)) << f.lblVareInfo->text().toStdString();
    ASSERT_TRUE(staarStille());
    helPaaSkaermen("med det største dækningsbidrag");
    knapperOgTotalerSes("med det største dækningsbidrag");
    const auto* bar = f.findChild<QWidget*>(QStringLiteral("txbVarebar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_LE(iRullefeltet(bar).right(), rulle->viewport()->rect().right());
    for (const char* navn : {"lblVareInfo", "lblVareInfoSkygge"}) {
        SCOPED_TRACE(navn);
        const auto* l = dynamic_cast<const TBjaelkeEtiket*>(f.findChild<QLabel*>(QString::fromLatin1(navn)));
        ASSERT_NE(l, nullptr);
        const QStringList linjer = l->VistTekst().split(u'\n');
        EXPECT_TRUE(linjer.join(QStringLiteral("   ")).endsWith(tal)) << l->VistTekst().toStdString();
        for (const QString& linje : linjer)
            EXPECT_LE(l->fontMetrics().horizontalAdvance(linje), l->contentsRect().width()) << linje.toStdString();
        EXPECT_LE((linjer.size() - 1) * l->fontMetrics().lineSpacing() + l->fontMetrics().height(),
                  l->contentsRect().height());
        // And no higher than its lines ask for.
        EXPECT_LE(l->height(), l->sizeHint().height());
        EXPECT_TRUE(bar->rect().contains(QRect(l->mapTo(bar, QPoint(0, 0)), l->size())));
        if (skaerm.width() >= 800) EXPECT_EQ(linjer.size(), 1);
    }
    if (skaerm.width() >= 800) {
        EXPECT_EQ(f.isgVarer->mapTo(&f, QPoint(f.isgVarer->width(), 0)).x() -
                      f.lblVareInfo->mapTo(&f, QPoint(f.lblVareInfo->width(), 0)).x(),
                  4);
        EXPECT_EQ(rulle->horizontalScrollBar()->maximum(), 0);
    }
    f.resize(f.minimumSize());
    QApplication::processEvents();
    helPaaSkaermen("mindst");
}

// Closed and opened again, the window comes back at the size it was closed at, whether it kept its
// first size or was made another, and stays on the screen: on every screen, a fresh window and one
// the user made larger and smaller.
TEST_F(FakturaHovedTest, AReopenedWindowKeepsTheSizeItWasClosedAt) {
    const QSize skaerm = test::TestensSkaerm();
    if (skaerm.isEmpty()) {
        for (const QSize stoerrelse : {QSize(640, 480), QSize(1024, 768)})
            EXPECT_TRUE(test::KoerPaaSkaerm(
                stoerrelse, QStringLiteral("FakturaHovedTest.AReopenedWindowKeepsTheSizeItWasClosedAt")));
        return;
    }
    const QRect omraade = QGuiApplication::primaryScreen()->availableGeometry();
    const QWidget ramme;
    const QSize plads = omraade.marginsRemoved(Vinduesramme(ramme)).size();
    // Opens the window, shows it, gives it the size asked for as far as the screen holds it (none:
    // as it opens) and closes it; the size it had when closed.
    const TFakturaRec ordre1 = gemOrdre(false);
    const auto aabnOgLuk = [&](QSize ny) {
        TfrmFaktura f(k, 0, s.svarer);
        f.AabnBilag(ordre1, false);
        vis(f);
        QApplication::processEvents();
        if (!ny.isEmpty()) {
            f.resize(ny.boundedTo(plads).expandedTo(f.minimumSize()));
            QApplication::processEvents();
        }
        EXPECT_TRUE(omraade.contains(f.geometry().marginsAdded(Vinduesramme(f))))
            << f.width() << "x" << f.height();
        const QSize lukket = f.size();
        f.reject();
        return lukket;
    };
    for (const char* noegle : {"Width", "Height"})
        RegIni().deleteValue(QStringLiteral("Faktura"), QString::fromLatin1(noegle));
    for (const QSize givet : {QSize(), QSize(1000, 700), QSize(660, 470)}) {
        SCOPED_TRACE(givet.width());
        const QSize foerst = aabnOgLuk(givet);
        for (int gang = 0; gang < 3; ++gang)
            EXPECT_EQ(aabnOgLuk({}), foerst) << gang;
    }
}

// Esc in any header field reaches "Annuller": the window closes and nothing is stored.
TEST_F(FakturaHovedTest, EscapeInAnyHeaderFieldCancelsTheWindow) {
    struct Tilfaelde {
        const char* navn;
        int art;
        std::function<QWidget*(TfrmFaktura&)> felt;
        const char* skrevet;
    };
    const std::vector<Tilfaelde> felter = {
        {"txtDebKred", 0, [](TfrmFaktura& f) -> QWidget* { return f.txtDebKred; }, "1"},
        {"memAdresse", 0, [](TfrmFaktura& f) -> QWidget* { return f.memAdresse; }, "Vej"},
        {"dtpDato", 0, [](TfrmFaktura& f) -> QWidget* { return f.dtpDato; }, "1"},
        {"dtpForfald", 0, [](TfrmFaktura& f) -> QWidget* { return f.dtpForfald; }, ""},
        {"cmbValuta", 0, [](TfrmFaktura& f) -> QWidget* { return f.cmbValuta; }, ""},
        {"memLevAdr", 0, [](TfrmFaktura& f) -> QWidget* { return f.memLevAdr; }, "Lager"},
        {"txtEx1", 0, [](TfrmFaktura& f) -> QWidget* { return f.txtEx[0]; }, "x"},
        {"memNote", 0, [](TfrmFaktura& f) -> QWidget* { return f.memNote; }, "Note"},
        {"txtEmail", 0, [](TfrmFaktura& f) -> QWidget* { return f.txtEmail; }, "a@b.dk"},
        {"cmbSprog", 0, [](TfrmFaktura& f) -> QWidget* { return f.cmbSprog; }, ""},
        {"cmbListe", 0, [](TfrmFaktura& f) -> QWidget* { return f.cmbListe; }, ""},
        {"chkBogfoer", 0, [](TfrmFaktura& f) -> QWidget* { return f.chkBogfoer; }, ""},
        {"txtKredFakNr", 2, [](TfrmFaktura& f) -> QWidget* { return f.txtKredFakNr; }, "123"},
        {"isgRykker", 2, [](TfrmFaktura& f) -> QWidget* { return f.isgRykker; }, ""},
    };
    for (const Tilfaelde& t : felter) {
        TfrmFaktura f(k, t.art, s.svarer);
        vis(f);
        QWidget* w = t.felt(f);
        if (w == f.txtEx[0] || w == f.dtpForfald) f.pagHoved->setCurrentIndex(w == f.txtEx[0] ? 1 : 0);
        w->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->hasFocus(); })) << t.navn;
        if (*t.skrevet) QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(t.skrevet));
        tast(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); })) << t.navn;
        EXPECT_EQ(f.result(), QDialog::Rejected) << t.navn;
    }
    EXPECT_TRUE(s.regnskab->Salgsbilag.empty());
    EXPECT_TRUE(s.regnskab->Koebsbilag.empty());
}

// "Spørg altid inden bogføringen gennemføres.": OK with "Bogfør" asks first; No leaves the window
// open with nothing stored, printed or posted, Yes posts. Without the setting nothing is asked.
TEST_F(FakturaHovedTest, PostingFromTheEditorIsConfirmedWhenTheSettingsAsk) {
    int dialoger = 0;
    k.VisUdskriftsdialog = [&dialoger](int, qint64, double, int) {
        ++dialoger;
        return false;
    };
    k.UdskrivBilag = [](const TFakturaRec&, int) {};
    k.SpoergFoerBogfoering = true;
    TfrmFaktura f(k, 0, s.svarer);
    vis(f);
    f.txtDebKred->setFocus();
    QTest::keyClicks(f.txtDebKred, QStringLiteral("1"));
    tast(Qt::Key_Tab);
    tast(Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isgVarer->EditorMode(); }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("V1"));
    tast(Qt::Key_Return);
    f.chkBogfoer->setChecked(true);
    f.chkUdskriv->setChecked(true);
    s.svarer.svar(IDNO);
    tast(Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.svarer.beskeder().isEmpty(); }));
    EXPECT_EQ(s.svarer.beskeder(), QStringList{QString::fromUtf8("Ønsker du at bogføre fakturaen?")});
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.btnOK->isEnabled());
    EXPECT_EQ(dialoger, 0);
    EXPECT_TRUE(s.regnskab->Salgsbilag.empty());
    s.svarer.svar(IDYES);
    f.btnOK->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    ASSERT_EQ(s.regnskab->Salgsbilag.size(), 1U);
    EXPECT_NE(s.regnskab->Salgsbilag[0].Fakturanr, 0);

    k.SpoergFoerBogfoering = false;
    const qsizetype spurgt = s.svarer.beskeder().size();
    EXPECT_NE(gemOrdre(true).Fakturanr, 0);
    EXPECT_EQ(s.svarer.beskeder().size(), spurgt);
}

// Enter in a field, in a new and in an opened document of every kind, does what the field gives it
// and nothing more: the card number fetches a typed card, a memo starts a line, a grid ends its cell;
// anywhere else it presses OK (an empty document asks whether to store it, and No stores nothing).
// It never converts an offer, ticks a box, changes the title or stores anything.
TEST_F(FakturaHovedTest, EnterInAFieldDoesOnlyWhatTheFieldGivesIt) {
    TRegnskab& r = *s.regnskab;
    struct Felt {
        const char* navn;
        std::function<QWidget*(TfrmFaktura&)> felt;
        bool egen; // Enter has a meaning of its own there
        int side = 0;
    };
    const auto tekstfelt = [](int i) { return [i](TfrmFaktura& f) -> QWidget* { return f.txtEx[i]; }; };
    const std::vector<Felt> felter = {
        {"memAdresse", [](TfrmFaktura& f) -> QWidget* { return f.memAdresse; }, true},
        {"dtpDato", [](TfrmFaktura& f) -> QWidget* { return f.dtpDato; }, false},
        {"dtpForfald", [](TfrmFaktura& f) -> QWidget* { return f.dtpForfald; }, false},
        {"cmbValuta", [](TfrmFaktura& f) -> QWidget* { return f.cmbValuta; }, false},
        {"txtKredFakNr", [](TfrmFaktura& f) -> QWidget* { return f.txtKredFakNr; }, false},
        {"memLevAdr", [](TfrmFaktura& f) -> QWidget* { return f.memLevAdr; }, true},
        {"txtEx1", tekstfelt(0), false, 1},
        {"txtEx2", tekstfelt(1), false, 1},
        {"txtEx3", tekstfelt(2), false, 1},
        {"txtEx4", tekstfelt(3), false, 1},
        {"txtEx5", tekstfelt(4), false, 1},
        {"txtEx6", tekstfelt(5), false, 1},
        {"isgVarer", [](TfrmFaktura& f) -> QWidget* { return f.isgVarer; }, true},
        {"chkUdskriv", [](TfrmFaktura& f) -> QWidget* { return f.chkUdskriv; }, false},
        {"cmbAntal", [](TfrmFaktura& f) -> QWidget* { return f.cmbAntal; }, false},
        {"chkBogfoer", [](TfrmFaktura& f) -> QWidget* { return f.chkBogfoer; }, false},
        {"chkElektronisk", [](TfrmFaktura& f) -> QWidget* { return f.chkElektronisk; }, false},
        {"chkKontantSalg", [](TfrmFaktura& f) -> QWidget* { return f.chkKontantSalg; }, false},
        {"txtKontantKonto", [](TfrmFaktura& f) -> QWidget* { return f.txtKontantKonto; }, false},
        {"cmbModsvarer", [](TfrmFaktura& f) -> QWidget* { return f.cmbModsvarer; }, false},
        {"memNote", [](TfrmFaktura& f) -> QWidget* { return f.memNote; }, true},
        {"cmbListe", [](TfrmFaktura& f) -> QWidget* { return f.cmbListe; }, false},
        {"chkRykkerstyring", [](TfrmFaktura& f) -> QWidget* { return f.chkRykkerstyring; }, false},
        {"chkEmail", [](TfrmFaktura& f) -> QWidget* { return f.chkEmail; }, false},
        {"txtEmail", [](TfrmFaktura& f) -> QWidget* { return f.txtEmail; }, false},
        {"cmbSprog", [](TfrmFaktura& f) -> QWidget* { return f.cmbSprog; }, false},
        {"isgRykker", [](TfrmFaktura& f) -> QWidget* { return f.isgRykker; }, true},
    };
    const auto afkrydset = [](const TfrmFaktura& f) {
        QList<bool> l;
        for (const QCheckBox* c : f.findChildren<QCheckBox*>())
            l << c->isChecked();
        return l;
    };
    for (int art : {0, 1, 2, 3, 12}) {
        const bool koeb = art == 2 || art == 3;
        const QString spoerg = QString::fromUtf8("Du har ikke valgt et %1nr., og fakturaens bruttobeløb er 0,00. "
                                                 "Ønsker du at gemme fakturaen?")
                                   .arg(koeb ? "kreditor" : "debitor");
        for (bool aabnet : {false, true}) {
            // An opened document: an empty one of the kind, stored from the editor.
            TFakturaRec gemt;
            if (aabnet) {
                TfrmFaktura ny(k, art, s.svarer);
                vis(ny);
                s.svarer.svar(IDYES);
                ny.btnOK->click();
                ASSERT_EQ(ny.result(), QDialog::Accepted) << art << s.svarer.beskeder().join(u'|').toStdString();
                gemt = ny.GemtBilag();
            }
            const TFakturaListe salg = r.Salgsbilag, koebt = r.Koebsbilag;
            TfrmFaktura f(k, art, s.svarer);
            if (aabnet) f.AabnBilag(gemt, false);
            vis(f);
            const QString titel = f.windowTitle();
            const QList<bool> foer = afkrydset(f);
            const auto uroert = [&](const char* hvor) {
                const std::string sted = std::to_string(art) + (aabnet ? " opened " : " new ") + hvor;
                EXPECT_TRUE(f.isVisible()) << sted;
                EXPECT_EQ(f.Art(), art) << sted;
                EXPECT_EQ(f.windowTitle(), titel) << sted;
                EXPECT_EQ(afkrydset(f), foer) << sted;
                EXPECT_TRUE(r.Salgsbilag == salg && r.Koebsbilag == koebt) << sted << ": something was stored";
            };
            // Enter where the window starts: in the card number.
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.txtDebKred->hasFocus(); }));
            tast(Qt::Key_Return);
            uroert("at the start");
            for (const Felt& t : felter) {
                f.pagHoved->setCurrentIndex(t.side);
                QWidget* w = t.felt(f);
                if (!w->isVisible() || !w->isEnabled()) continue;
                w->setFocus();
                ASSERT_TRUE(QTest::qWaitFor([&] { return w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()); }))
                    << t.navn;
                const qsizetype spurgt = s.svarer.beskeder().size();
                tast(Qt::Key_Return);
                EXPECT_EQ(s.svarer.beskeder().mid(spurgt), t.egen ? QStringList() : QStringList{spoerg})
                    << art << (aabnet ? " opened " : " new ") << t.navn;
                uroert(t.navn);
            }
            // A card number typed and Enter: the card is fetched, and that is all.
            f.pagHoved->setCurrentIndex(0);
            f.txtDebKred->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.txtDebKred->hasFocus(); }));
            QTest::keyClicks(f.txtDebKred, koeb ? QStringLiteral("2") : QStringLiteral("1"));
            tast(Qt::Key_Return);
            EXPECT_TRUE(f.memAdresse->toPlainText().startsWith(koeb ? QString::fromUtf8("Leverandør ApS")
                                                                     : QStringLiteral("Kunde A/S")))
                << art << f.memAdresse->toPlainText().toStdString();
            uroert("the card number");
            f.reject();
        }
    }
}

// Enter in the card number of an opened document looks nothing up unless the number was typed: an
// order, an offer, a purchase order and a credit note whose address, delivery address, note,
// e-mail and user fields differ from their card's keep all of them through Enter, leaving the
// field and OK, and so does a posted invoice through Enter where it starts. A number typed there,
// even the same one, fetches the card.
TEST_F(FakturaHovedTest, EnterInAnOpenedDocumentKeepsItsOwnAddressesAndFields) {
    TRegnskab& r = *s.regnskab;
    // The cards' own e-mail and delivery address; user field 1 takes the card's e-mail, 2 its name.
    for (auto [i, email] : {std::pair<int, const char*>{0, "kunde@kunde-as.dk"}, {1, "salg@leverandoer.dk"}}) {
        QStringList f = KortFelter(r.Kort.KortListe[i]);
        f[8] = QString::fromLatin1(email);
        f[17] = SkrivKommatekst({QStringLiteral("Kundens lager"), QStringLiteral("Havnen 3")});
        r.Kort.KortListe[i] = SkrivKommatekst(f);
    }
    k.Kortfelt = [](int nr) { return nr == 1 ? 8 : nr == 2 ? 1 : -1; };
    TFakturaTekster egne;
    egne[0] = SkrivKommatekst(
        {QStringLiteral("Butik Nord"), QStringLiteral("Strandvej 2"), QStringLiteral("8000 Aarhus C")});
    egne[1] = SkrivKommatekst({QStringLiteral("Lager 7")});
    egne[2] = SkrivKommatekst({QString::fromUtf8("Ring først")});
    egne[4] = QStringLiteral("Eget 1");
    egne[5] = QStringLiteral("Eget 2");
    for (int i = 0; i < 4; ++i)
        egne[9 + i] = QStringLiteral("Eget %1").arg(3 + i);
    egne[17] = QStringLiteral("indkoeb@butik-nord.dk");
    const auto felter = [](const TfrmFaktura& f) {
        QStringList l{f.txtDebKred->text(), f.memAdresse->toPlainText(), f.memLevAdr->toPlainText(),
                      f.memNote->toPlainText(), f.txtEmail->text()};
        for (const QLineEdit* e : f.txtEx)
            l << e->text();
        return l;
    };
    // A document of the kind for the card, stored from the keyboard.
    const auto gemMedKort = [this](int art, const QString& kort) {
        TfrmFaktura ny(k, art, s.svarer);
        vis(ny);
        QTest::keyClicks(ny.txtDebKred, kort);
        tast(Qt::Key_Return);
        ny.btnOK->click();
        EXPECT_EQ(ny.result(), QDialog::Accepted) << art << s.svarer.beskeder().join(u'|').toStdString();
        return ny.GemtBilag();
    };
    const struct {
        const char* navn;
        int art;
        bool bogfoert;
        const char* kort;
    } sager[] = {{"order", 0, false, "1"},
                 {"offer", 12, false, "1"},
                 {"purchase order", 2, false, "2"},
                 {"credit note", 1, false, "1"},
                 {"posted invoice", 0, true, "1"}};
    for (const auto& sag : sager) {
        SCOPED_TRACE(sag.navn);
        const QString kort = QString::fromLatin1(sag.kort);
        const TFakturaRec rec = sag.art == 0 ? gemOrdre(sag.bogfoert) : gemMedKort(sag.art, kort);
        ASSERT_NE(rec.Konto, 0U);
        ASSERT_EQ(rec.Fakturanr != 0, sag.bogfoert);
        TFakturaTekster t;
        ASSERT_TRUE(HentFakturaTekster(rec.Id, rec.Type, QString(), r.Bilagstekster, t));
        for (int i : {0, 1, 2, 4, 5, 9, 10, 11, 12, 17})
            t[i] = egne[i];
        GemFakturaTekster(rec.Id, rec.Type, t, s.mappe, r.Bilagstekster);
        const QStringList dokumentets{kort,
                                      QStringLiteral("Butik Nord\nStrandvej 2\n8000 Aarhus C"),
                                      QStringLiteral("Lager 7"),
                                      QString::fromUtf8("Ring først"),
                                      QStringLiteral("indkoeb@butik-nord.dk"),
                                      QStringLiteral("Eget 1"),
                                      QStringLiteral("Eget 2"),
                                      QStringLiteral("Eget 3"),
                                      QStringLiteral("Eget 4"),
                                      QStringLiteral("Eget 5"),
                                      QStringLiteral("Eget 6")};
        {
            TfrmFaktura f(k, sag.art, s.svarer);
            f.AabnBilag(rec, false);
            vis(f);
            ASSERT_EQ(felter(f), dokumentets);
            if (sag.bogfoert) {
                // A posted invoice starts in the actions box, its card number closed; Enter there
                // presses OK.
                ASSERT_FALSE(f.txtDebKred->isEnabled());
                const QList<QWidget*> handlinger{f.chkUdskriv, f.cmbAntal, f.chkEmail, f.txtEmail, f.cmbSprog};
                ASSERT_TRUE(QTest::qWaitFor([&] { return handlinger.contains(QApplication::focusWidget()); }));
                tast(Qt::Key_Return);
                EXPECT_FALSE(f.isVisible());
                EXPECT_EQ(felter(f), dokumentets) << "after Enter";
            } else {
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.txtDebKred->hasFocus(); }));
                tast(Qt::Key_Return);
                EXPECT_EQ(felter(f), dokumentets) << "after Enter";
                tast(Qt::Key_Tab);
                EXPECT_FALSE(f.txtDebKred->hasFocus());
                EXPECT_EQ(felter(f), dokumentets) << "after leaving the card number";
                f.btnOK->click();
            }
            ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
            EXPECT_EQ(f.GemtBilag().Konto, rec.Konto);
        }
        TFakturaTekster gemt;
        ASSERT_TRUE(HentFakturaTekster(rec.Id, rec.Type, QString(), r.Bilagstekster, gemt));
        EXPECT_EQ(gemt, t) << "after OK";
        if (sag.bogfoert) continue;
        // The number typed again: the card's address, delivery address, e-mail and user fields.
        TfrmFaktura f(k, sag.art, s.svarer);
        f.AabnBilag(rec, false);
        vis(f);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.txtDebKred->hasFocus(); }));
        tast(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.txtDebKred, kort);
        tast(Qt::Key_Return);
        const QStringList kortet = KortFelter(r.Kort.KortListe[sag.art == 2 ? 1 : 0]);
        EXPECT_TRUE(f.memAdresse->toPlainText().startsWith(kortet[1])) << f.memAdresse->toPlainText().toStdString();
        EXPECT_EQ(f.memLevAdr->toPlainText(), "Kundens lager\nHavnen 3");
        EXPECT_EQ(f.txtEmail->text(), kortet[8]);
        EXPECT_EQ(f.txtEx[0]->text(), kortet[8]);
        EXPECT_EQ(f.txtEx[1]->text(), kortet[1]);
        EXPECT_EQ(f.txtEx[2]->text(), "Eget 3");
        f.reject();
    }
}

// With "Bogfør" ticked OK posts, so Enter in a field presses nothing: a sales invoice, a purchase
// invoice and an offer converted by its button are neither stored nor posted until OK is clicked.
TEST_F(FakturaHovedTest, EnterNeverPostsWhileBogfoerIsTicked) {
    TRegnskab& r = *s.regnskab;
    RegIni().writeBool(QStringLiteral("Faktura"), QStringLiteral("Bogfoer"), true);
    for (int art : {0, 2, 12}) {
        const TFakturaListe salg = r.Salgsbilag, koebt = r.Koebsbilag;
        TfrmFaktura f(k, art, s.svarer);
        vis(f);
        QTest::keyClicks(f.txtDebKred, art == 2 ? QStringLiteral("2") : QStringLiteral("1"));
        tast(Qt::Key_Tab);
        tast(Qt::Key_R, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.isgVarer->EditorMode(); }));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("V1"));
        for (int i = 0; i < 3; ++i)
            tast(Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        tast(Qt::Key_Return);
        if (art == 12) {
            QTest::mouseClick(f.btnKonverter, Qt::LeftButton);
            ASSERT_EQ(f.Art(), 0);
        }
        if (art == 2) QTest::keyClicks(f.txtKredFakNr, QStringLiteral("4711"));
        ASSERT_TRUE(f.chkBogfoer->isVisible() && f.chkBogfoer->isChecked()) << art;
        for (QWidget* w : std::initializer_list<QWidget*>{f.dtpDato, f.cmbValuta, f.txtEmail, f.chkBogfoer}) {
            w->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()); }));
            tast(Qt::Key_Return);
            EXPECT_TRUE(f.isVisible()) << art << ' ' << w->objectName().toStdString();
            EXPECT_TRUE(r.Salgsbilag == salg && r.Koebsbilag == koebt) << art << ' ' << w->objectName().toStdString();
        }
        f.btnOK->click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << art << s.svarer.beskeder().join(u'|').toStdString();
        EXPECT_NE(f.GemtBilag().Fakturanr, 0) << art;
    }
}

// With several cards and "Bogfør", a card whose posting is refused is listed as the posting of
// marked documents lists them; the other card's document is posted and stored.
TEST_F(FakturaHovedTest, RefusedPostingsOfSeveralCardsAreListedByDocument) {
    TRegnskab& r = *s.regnskab;
    QStringList andet = KortFelter(r.Kort.KortListe[0]);
    andet[0] = QStringLiteral("3");
    andet[1] = QStringLiteral("Anden Kunde");
    andet[19] = QStringLiteral("100124");
    r.Kort.KortListe.append(SkrivKommatekst(andet));
    const TBogfoerEtBilag bogfoer = k.Bogfoer;
    k.Bogfoer = [&](TFakturaRec& rec, const QString& l, const QString& m, const QString& kasse, QString& fejl,
                    const std::function<void()>& foerSkrivning) {
        if (rec.Konto == 100124) {
            fejl = QStringLiteral("Perioden er lukket");
            return false;
        }
        return bogfoer(rec, l, m, kasse, fejl, foerSkrivning);
    };
    ordre.Linjer.KortnavnForDebKredNr = [](qint64 nr) {
        return nr == 100124 ? QStringLiteral("Anden Kunde") : QStringLiteral("Kunde A/S");
    };
    TfrmFaktura f(k, 0, s.svarer);
    f.SaetModtagere({r.Kort.KortListe[0], r.Kort.KortListe[2]});
    vis(f);
    f.isgVarer->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isgVarer->EditorMode(); }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("V1"));
    tast(Qt::Key_Return);
    f.chkBogfoer->setChecked(true);
    f.btnOK->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(s.svarer.beskeder(),
              QStringList{QString::fromUtf8("Kvistborg bogførte ikke følgende faktura(er):\r\n\r\n- Faktura til Anden "
                                            "Kunde, DKK 124,99. Perioden er lukket")});
    ASSERT_EQ(r.Salgsbilag.size(), 1U);
    EXPECT_EQ(r.Salgsbilag[0].Konto, 100123U);
    EXPECT_NE(r.Salgsbilag[0].Fakturanr, 0);
}

// A credit note's offset combo shows each invoice with the picture of a sales invoice, the empty
// entry without one.
TEST_F(FakturaHovedTest, TheOffsetInvoicesCarryTheInvoicesPicture) {
    const TFakturaRec faktura = gemOrdre(true);
    TfrmFaktura kn(k, 1, s.svarer);
    vis(kn);
    kn.txtDebKred->setFocus();
    QTest::keyClicks(kn.txtDebKred, QStringLiteral("1"));
    tast(Qt::Key_Return);
    ASSERT_EQ(kn.cmbModsvarer->count(), 2);
    EXPECT_TRUE(kn.cmbModsvarer->itemIcon(0).isNull());
    EXPECT_TRUE(kn.cmbModsvarer->itemText(1).startsWith(QString::number(faktura.Fakturanr) + " ("));
    EXPECT_EQ(kn.cmbModsvarer->itemIcon(1).cacheKey(), BilagIkonBillede(48).cacheKey());
}

namespace {

// An entry of a list drawn by the list's own delegate in a row of the given width, on the list's
// background.
QImage tegnetPost(QAbstractItemView* v, const QModelIndex& indeks, int bredde) {
    QStyleOptionViewItem opt;
    opt.initFrom(v->viewport());
    opt.font = v->font();
    opt.fontMetrics = v->fontMetrics();
    opt.decorationSize = v->iconSize();
    opt.rect = QRect(0, 0, bredde, v->visualRect(indeks).height());
    opt.state &= ~QStyle::State_HasFocus;
    QImage billede(opt.rect.size(), QImage::Format_ARGB32_Premultiplied);
    billede.fill(v->viewport()->palette().color(v->viewport()->backgroundRole()));
    QPainter p(&billede);
    v->itemDelegateForIndex(indeks)->paint(&p, opt, indeks);
    p.end();
    return billede;
}

// The last column left of tom where the drawing differs from the bare row at tom.
int tegningensSlut(const QImage& billede, int tom) {
    for (int x = tom - 1; x >= 0; --x)
        for (int y = 0; y < billede.height(); ++y)
            if (billede.pixel(x, y) != billede.pixel(tom, y)) return x;
    return -1;
}

} // namespace

// A credit note's offset invoices show whole at the window's standard size, in the closed box and
// in the open list, up to the highest invoice number with the largest open amount a document may
// hold (an invoice of 12.345.678,90 showed as "4 (12.3...678,90)").
TEST_F(FakturaHovedTest, TheOffsetInvoicesShowWholeAtTheStandardSize) {
    const struct {
        int art;
        const char* kort;
        quint32 konto;
        Bilagsart faktura;
    } sager[] = {{1, "1", 100123, Bilagsart::Salgsfaktura}, {3, "2", 200200, Bilagsart::Koebsfaktura}};
    for (const auto& sag : sager) {
        SCOPED_TRACE(sag.art);
        TFakturaListe& liste = sag.art == 1 ? s.regnskab->Salgsbilag : s.regnskab->Koebsbilag;
        for (const auto& [nr, saldo] : {std::pair<qint32, qint64>{4, 1234567890},
                                       {std::numeric_limits<qint32>::max(), -MaksBilagsbeloeb}}) {
            TFakturaRec r;
            r.Fakturanr = nr;
            r.Id = qint32(liste.size()) + 1;
            r.Konto = sag.konto;
            r.Brutto = r.Saldo = saldo;
            r.SaetArt(sag.faktura);
            liste.push_back(r);
        }
        TfrmFaktura kn(k, sag.art, s.svarer);
        vis(kn);
        QComboBox* c = kn.cmbModsvarer;
        kn.txtDebKred->setFocus();
        QTest::keyClicks(kn.txtDebKred, QString::fromLatin1(sag.kort));
        tast(Qt::Key_Return);
        ASSERT_EQ(c->count(), 3);
        EXPECT_EQ(c->itemText(1), "4 (12.345.678,90)");
        EXPECT_EQ(c->itemText(2), "2147483647 (-1.000.000.000.000.000,00)");
        const int billede = c->iconSize().width() + 4;
        c->setFocus();
        for (int i = 1; i < c->count(); ++i) {
            tast(Qt::Key_Down);
            ASSERT_EQ(c->currentIndex(), i);
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.iconSize = c->iconSize();
            opt.currentText = c->currentText();
            opt.currentIcon = c->itemIcon(i);
            const QRect felt = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
            EXPECT_GE(felt.width() - billede, c->fontMetrics().horizontalAdvance(c->currentText())) << i;
        }
        QTest::mouseClick(c, Qt::LeftButton);
        QAbstractItemView* v = c->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return v->isVisible(); }));
        for (int i = 1; i < c->count(); ++i) {
            // The entry as the list draws it, in its own row, and in a row far wider: where the
            // wide one's drawing ends, the text ends; up to there both are the same, else the
            // list's row cut the text short (an ellipsis); and the drawing ends inside the part of
            // the row the list shows (a row wider than the list is clipped at its right edge).
            const QModelIndex indeks = v->model()->index(i, 0);
            const QRect raekke = v->visualRect(indeks);
            const int bredde = raekke.width();
            const int synlig = std::min(raekke.right() + 1, v->viewport()->width()) - raekke.left();
            const QImage vist = tegnetPost(v, indeks, bredde);
            const QImage bred = tegnetPost(v, indeks, bredde + 400);
            const int slut = tegningensSlut(bred, bredde + 200);
            ASSERT_GT(slut, 0) << i;
            EXPECT_LT(slut, synlig) << i;
            EXPECT_EQ(vist.copy(0, 0, slut + 1, vist.height()), bred.copy(0, 0, slut + 1, bred.height())) << i;
        }
        QTest::keyClick(v, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !v->isVisible(); }));
        // Everything the window shows stays inside it.
        EXPECT_LE(kn.panModsvarer->mapTo(&kn, QPoint(kn.panModsvarer->width(), 0)).x(), kn.width());
        kn.reject();
    }
}

// OK on a purchase document: a supplier's voucher number above 4.294.967.295 is refused with
// nothing stored; at the limit it is stored. Storing an order again clears its printed marks.
TEST_F(FakturaHovedTest, TheSuppliersVoucherNumberLimitAndPrintedMarksOnOk) {
    for (const auto& [nummer, gemt] : std::initializer_list<std::pair<const char*, bool>>{{"4294967296", false},
                                                                                          {"4294967295", true}}) {
        TfrmFaktura f(k, 2, s.svarer);
        vis(f);
        f.txtKredFakNr->setFocus();
        QTest::keyClicks(f.txtKredFakNr, QString::fromLatin1(nummer));
        tast(Qt::Key_R, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.isgVarer->EditorMode(); }));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("V1"));
        tast(Qt::Key_Return);
        const qsizetype foer = s.svarer.beskeder().size();
        f.btnOK->click();
        EXPECT_EQ(f.result() == QDialog::Accepted, gemt) << nummer;
        EXPECT_EQ(s.svarer.beskeder().mid(foer),
                  gemt ? QStringList()
                       : QStringList{QString::fromUtf8("Kvistborg kan ikke håndtere kreditorbilagsnumre, der er større "
                                                       "end 4.294.967.295.")})
            << nummer;
        if (!gemt) f.reject();
    }
    ASSERT_EQ(s.regnskab->Koebsbilag.size(), 1U);
    EXPECT_EQ(s.regnskab->Koebsbilag[0].KredFakNr, 4294967295U);

    TFakturaRec ordren = gemOrdre(false);
    ordren.Udskrevet = 3;
    TfrmFaktura igen(k, 0, s.svarer);
    igen.AabnBilag(ordren, false);
    vis(igen);
    igen.btnOK->click();
    ASSERT_EQ(igen.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(igen.GemtBilag().Udskrevet, 0);
    EXPECT_EQ(s.regnskab->Salgsbilag.back().Udskrevet, 0);
}
