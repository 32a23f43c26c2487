// The customer account view in the real main window, as a user reaches it: on the card page the
// customer is chosen with the keys and Alt+F5 opens the account card with its postings, documents
// and totals; "Kontoudtog..." opens the statement, which is written as a PDF and mailed. The PDF
// shows every open invoice and credit note and the balance, which is the card's balance and the sum
// of the customer's postings in the ledger.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QImage>
#include <QTreeWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "common/dialog_svarer.h"
#include "common/file_reads.h"
#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "exchange/mail.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "lifecycle/accounting_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "layouts/print_job.h"
#include "ledger/forms/frm_fakturaer.h"
#include "foundation/controls/impstringgrid.h"
#include "ledger/forms/frm_kladde.h"
#include "reports/forms/frm_debkreddata.h"
#include "reports/forms/frm_uddlg.h"
#include "shell/vindue_fixture.h"

namespace kvist {

namespace {

class DebKredVindueTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        setNowForTests(EncodeDate(2025, 3, 10) + EncodeTime(10, 0, 0));
        // The customer's movements: the debtors' collective account 55200 in the ledger, each with
        // its counter-entry, and the customer's own records in the debtor/creditor file.
        struct Bevaegelse {
            double dato;
            const char* tekst;
            qint64 beloeb;
        };
        const Bevaegelse bevaegelser[] = {{EncodeDate(2025, 1, 5), "F1000", 50000},
                                          {EncodeDate(2025, 1, 15), "F1001", 125000},
                                          {EncodeDate(2025, 1, 20), "Indbetaling", -50000},
                                          {EncodeDate(2025, 2, 20), "K1003", -20000},
                                          {EncodeDate(2025, 3, 1), "F1002", 80000}};
        TPosteringsListe hovedbog;
        TPosteringsListe debitor;
        quint16 id = 0;
        for (const Bevaegelse& b : bevaegelser) {
            TPostering p;
            p.Dato = b.dato;
            p.Id = ++id;
            p.setTekst(QString::fromLatin1(b.tekst));
            p.Konto = 55200;
            p.Beloeb = b.beloeb;
            p.Nr = quint32(hovedbog.size() + 1);
            hovedbog.push_back(p);
            p.Konto = b.beloeb < 0 && id == 3 ? 58000 : 11100;
            p.Beloeb = -b.beloeb;
            p.Nr = quint32(hovedbog.size() + 1);
            hovedbog.push_back(p);
            p.Konto = 100123;
            p.Beloeb = b.beloeb;
            debitor.push_back(p);
        }
        m_mappe = lavRegnskab(QStringLiteral("Kontofirma"), hovedbog);
        TilfoejDebKredPosteringer(m_mappe, debitor);
        SkrivTekstfil(m_mappe + QStringLiteral("kartotek.dat"),
                      {test::Kortpost({{KfNr, "1"}, {KfNavn, "Kunde A/S"}, {2, "Vejen 1"}, {KfDebGruppe, "Kunder"},
                                       {KfDebitornr, "100123"}, {KfDebitor, "1"}, {8, "kunde@eksempel.dk"},
                                       {23, "1.850,00"}})});
        // A paid invoice, two open invoices (one due, one due later this month), an open credit
        // note and an order.
        const auto bilag = [](qint32 nr, qint32 id, int type, double dato, double forfald, qint64 brutto, qint64 saldo) {
            TFakturaRec r;
            r.Fakturanr = nr;
            r.Id = id;
            r.Type = quint8(type);
            r.Konto = 100123;
            r.Dato = dato;
            r.Forfald = forfald;
            r.Brutto = brutto;
            r.Moms = brutto / 5;
            r.Saldo = saldo;
            r.Kurs = 100;
            r.Valuta = QStringLiteral("DKK");
            return r;
        };
        SkrivFakturafil(FakturafilNavn(m_mappe, 0),
                        {bilag(1000, 1, 0, EncodeDate(2025, 1, 5), EncodeDate(2025, 1, 19), 50000, 0),
                         bilag(1001, 2, 0, EncodeDate(2025, 1, 15), EncodeDate(2025, 2, 14), 125000, 125000),
                         bilag(1003, 4, 1, EncodeDate(2025, 2, 20), EncodeDate(2025, 2, 20), 20000, 20000),
                         bilag(1002, 5, 0, EncodeDate(2025, 3, 1), EncodeDate(2025, 3, 25), 80000, 80000),
                         bilag(0, 9, 0, EncodeDate(2025, 3, 8), EncodeDate(2025, 3, 22), 30000, 30000)});
        m_pdf = env.root() + QStringLiteral("pdf/");
        QDir().mkpath(m_pdf);
        RegIni().writeString("Start", "PDFMappe", m_pdf);
        m_log = env.root() + "mail.log";
        const QString program = env.writeFile(
            "mailklient.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + m_log.toUtf8() + "\"\nexit 0\n");
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_forrigeMail = SaetMailProgram(program);
        startMedSaet1();
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        ASSERT_TRUE(visVindue()) << svar.beskeder().join('|').toStdString();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_4, Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), 4);
        // The customer chosen in the list with the keys.
        QTreeView* kort = window->findChild<QTreeView*>(QStringLiteral("lwKartotek"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return kort->model()->rowCount() == 1; }, 3000));
        kort->setFocus();
        QTest::keyClick(kort, Qt::Key_Home);
        ASSERT_TRUE(kort->currentIndex().isValid());
    }
    void TearDown() override {
        SaetMailProgram(m_forrigeMail);
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    static QStringList kolonne(const QTreeView* l, int k) {
        QStringList ud;
        for (int r = 0; r < l->model()->rowCount(); ++r)
            ud << l->model()->index(r, k).data().toString();
        return ud;
    }

    QString m_mappe, m_pdf, m_log, m_forrigeMail;
};

} // namespace

TEST_F(DebKredVindueTest, AltF5OnTheCardPageOpensTheCustomersAccount) {
    QStringList poster, saldi, bilag, status;
    QString titel;
    bool debitorAlene = false;
    test::ModalSvarer svar([&](QWidget* modal) {
        auto* v = qobject_cast<TfrmDebKredData*>(modal);
        if (!v) {
            ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
            modal->close();
            return;
        }
        titel = v->windowTitle();
        poster = kolonne(v->lwPosterD, 2);
        saldi = kolonne(v->lwPosterD, 5);
        bilag = kolonne(v->lwFakturaD, 0);
        for (QLabel* l : v->stbKonto)
            status << l->text();
        debitorAlene = v->pgcKonti->isTabVisible(0) && !v->pgcKonti->isTabVisible(1);
        QTest::keyClick(v, Qt::Key_Escape);
    });
    QAction* kontokort = handling("actKontokort");
    ASSERT_TRUE(QTest::qWaitFor([&] { return kontokort->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_F5, Qt::AltModifier);
    ASSERT_EQ(svar.vist, QStringList{QStringLiteral("kvist::TfrmDebKredData")});
    EXPECT_EQ(titel, QStringLiteral("Kontokort - Kunde A/S"));
    EXPECT_TRUE(debitorAlene);
    EXPECT_EQ(poster, (QStringList{"F1000", "F1001", "Indbetaling", "K1003", "F1002"}));
    ASSERT_EQ(saldi.size(), 5);
    EXPECT_EQ(saldi.last(), QStringLiteral("1.850,00"));
    // The paid invoice stays listed, being dated in the period; the order by its id.
    EXPECT_EQ(bilag, (QStringList{"1000", "1001", "1003", "1002", "9"}));
    EXPECT_EQ(status.value(0), QStringLiteral("5 post(er)"));
    EXPECT_EQ(status.value(3), QStringLiteral("Debet: 2.550,00"));
    EXPECT_EQ(status.value(4), QStringLiteral("Kredit: 700,00"));
    EXPECT_EQ(status.value(5), QStringLiteral("Salg: 2.350,00 (1.880,00)"));
    EXPECT_EQ(status.value(6), QStringLiteral("Ordrer: 300,00 (240,00)"));
}

// At its default widths the customer's account shows an eight-digit balance and its status panels
// whole.
TEST_F(DebKredVindueTest, TheCustomersAccountShowsItsFiguresWholeAtTheDefaultWidths) {
    TPostering p;
    p.Dato = EncodeDate(2025, 3, 5);
    p.Id = 6;
    p.setTekst(QStringLiteral("F1004"));
    p.Konto = 100123;
    p.Beloeb = 1000000000; // 10.000.000,00: the balance becomes 10.001.850,00
    TilfoejDebKredPosteringer(m_mappe, {p});
    QStringList klippet;
    int raekker = 0;
    test::ModalSvarer svar([&](QWidget* modal) {
        auto* v = qobject_cast<TfrmDebKredData*>(modal);
        if (!v) {
            modal->close();
            return;
        }
        QApplication::processEvents();
        const QTreeView* l = v->lwPosterD;
        const int margen = 2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
        raekker = l->model()->rowCount();
        for (int k = 0; k < l->model()->columnCount(); ++k)
            for (int r = 0; r < l->model()->rowCount(); ++r) {
                const QString c = l->model()->index(r, k).data().toString();
                if (l->columnWidth(k) < l->fontMetrics().horizontalAdvance(c) + margen) klippet << c;
            }
        for (const QLabel* panel : v->stbKonto)
            if (panel->width() < panel->fontMetrics().horizontalAdvance(panel->text())) klippet << panel->text();
        QTest::keyClick(v, Qt::Key_Escape);
    });
    QAction* kontokort = handling("actKontokort");
    ASSERT_TRUE(QTest::qWaitFor([&] { return kontokort->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_F5, Qt::AltModifier);
    ASSERT_EQ(svar.vist, QStringList{QStringLiteral("kvist::TfrmDebKredData")});
    EXPECT_EQ(raekker, 6);
    EXPECT_TRUE(klippet.isEmpty()) << klippet.join(" | ").toStdString();
}

TEST_F(DebKredVindueTest, StatementAsPdfAndMailShowsEveryOpenItemAndTheBalance) {
    QAction* udtog = window->findChild<QAction*>(QStringLiteral("actKontoudtog"));
    ASSERT_NE(udtog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return udtog->isEnabled(); }, 2000));
    QStringList dialoger;
    QString titel;
    test::ModalSvarer svar([&](QWidget* modal) {
        if (auto* d = qobject_cast<TfrmUdDlg*>(modal)) {
            dialoger << d->windowTitle();
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
            return;
        }
        auto* v = qobject_cast<TfrmDebKredData*>(modal);
        if (!v) {
            ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
            modal->close();
            return;
        }
        titel = v->windowTitle();
        QTimer::singleShot(0, v, [v] {
            v->findChild<QAction*>(QStringLiteral("actLavPDF"))->trigger();
            v->findChild<QAction*>(QStringLiteral("actEmail"))->trigger();
            v->close();
        });
    });
    udtog->trigger();
    EXPECT_EQ(titel, QStringLiteral("Kontoudtog - Kunde A/S"));
    ASSERT_EQ(dialoger.size(), 2) << svar.vist.join('|').toStdString();

    const QStringList pdfer = QDir(m_pdf).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(pdfer.size(), 1);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), m_pdf + pdfer.first(), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString tekst = QString::fromUtf8(p.readAllStandardOutput());
    // Every open invoice and credit note, under the document language's labels.
    for (const char* raekke : {"Faktura 1001", "Kreditnota 1003", "Faktura 1002"})
        EXPECT_TRUE(tekst.contains(QString::fromLatin1(raekke))) << raekke << "\n" << tekst.toStdString();
    // The balance, due today (1.250,00 less the credit note) and due this month.
    for (const char* beloeb : {"1.850,00", "1.050,00"})
        EXPECT_TRUE(tekst.contains(QString::fromLatin1(beloeb))) << beloeb << "\n" << tekst.toStdString();
    // The balance is the card's and the sum of the customer's postings.
    EXPECT_EQ(KortFelter(window->regnskab().Kort.KortListe.first()).value(KfDebSaldo), QStringLiteral("1.850,00"));
    TPosteringsListe poster;
    qint64 debet = 0, kredit = 0;
    TPosteringsFilter alle;
    alle.tilDato = EncodeDate(2025, 12, 31);
    LaesPosteringsfil(m_mappe + kDebKredPosteringer, poster, alle, debet, kredit);
    EXPECT_EQ(debet + kredit, 185000);
    EXPECT_EQ(KontoSaldo(m_mappe, 55200, EncodeDate(2025, 12, 31)), 185000);

    // The mail went to the customer's address.
    const QString log = QString::fromUtf8(test::laesFil(m_log));
    EXPECT_TRUE(log.contains(QStringLiteral("kunde@eksempel.dk"))) << log.toStdString();
}

} // namespace kvist

namespace kvist {

// Ctrl+U on the card page opens the selected customer's statement.
TEST_F(DebKredVindueTest, CtrlUOpensTheStatementOfTheSelectedCard) {
    QAction* udtog = window->findChild<QAction*>(QStringLiteral("actKontoudtog"));
    ASSERT_NE(udtog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return udtog->isEnabled(); }, 2000));
    EXPECT_EQ(udtog->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
    QString titel;
    test::ModalSvarer svar([&](QWidget* modal) {
        if (auto* v = qobject_cast<TfrmDebKredData*>(modal)) titel = v->windowTitle();
        modal->close();
    });
    QTest::keyClick(window.get(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(titel, QStringLiteral("Kontoudtog - Kunde A/S"));
}

// The statement's print dialog offers the currencies of the customer's documents, each once, and
// the base currency, which is chosen.
TEST_F(DebKredVindueTest, TheStatementOffersTheCustomersCurrencies) {
    // The customer's order in euro, as the editor leaves one.
    TFakturaListe& salg = window->regnskab().Salgsbilag;
    for (size_t i = 0; i < salg.size(); ++i)
        if (salg[i].Id == 9) {
            TFakturaRec r = salg[i];
            r.Valuta = QStringLiteral("EUR");
            r.Kurs = 745;
            salg.Saet(i, r);
        }
    QStringList valutaer;
    QString valgt;
    test::ModalSvarer svar([&](QWidget* modal) {
        if (auto* d = qobject_cast<TfrmUdDlg*>(modal)) {
            for (int i = 0; i < d->cmbCustomerCurrencies->count(); ++i)
                valutaer << d->cmbCustomerCurrencies->itemText(i);
            valgt = d->cmbCustomerCurrencies->currentText();
            QTest::keyClick(d, Qt::Key_Escape);
            return;
        }
        auto* v = qobject_cast<TfrmDebKredData*>(modal);
        if (!v) {
            modal->close();
            return;
        }
        QTimer::singleShot(0, v, [v] {
            QTest::keyClick(v, Qt::Key_P, Qt::ControlModifier);
            v->close();
        });
    });
    QTest::keyClick(window.get(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(svar.vist, (QStringList{"kvist::TfrmDebKredData", "kvist::TfrmUdDlg"}));
    EXPECT_EQ(valutaer, (QStringList{"DKK", "EUR"}));
    EXPECT_EQ(valgt, QStringLiteral("DKK"));
}

// In the card list Enter and a double click open the chosen card's account, Alt+Enter edits the
// card; each node of the card tree shows its picture.
TEST_F(DebKredVindueTest, EnterOpensTheCardsAccountAndAltEnterEditsIt) {
    QTreeView* kort = window->findChild<QTreeView*>(QStringLiteral("lwKartotek"));
    QStringList titler;
    test::ModalSvarer svar([&](QWidget* modal) {
        titler << modal->windowTitle();
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        else modal->close();
    });
    const auto vent = [&](int n) {
        return QTest::qWaitFor([&] { return svar.vist.size() == n && !QApplication::activeModalWidget(); }, 3000);
    };
    const auto tilbage = [&] {
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        return QTest::qWaitForWindowActive(window.get());
    };
    kort->setFocus();
    QTest::keyClick(kort, Qt::Key_Return);
    ASSERT_TRUE(vent(1));
    ASSERT_TRUE(tilbage());
    // The double click lands on the card's row in the list's drawing area, as the mouse's would.
    ASSERT_EQ(kort->model()->rowCount(), 1);
    const QRect navn = kort->visualRect(kort->model()->index(0, 0)).intersected(kort->viewport()->rect());
    ASSERT_FALSE(navn.isEmpty());
    // A mouse's double click: press and release, then the second press (the double click) and
    // its release.
    QTest::mouseClick(kort->viewport(), Qt::LeftButton, Qt::NoModifier, navn.center());
    QTest::mouseDClick(kort->viewport(), Qt::LeftButton, Qt::NoModifier, navn.center());
    QTest::mouseRelease(kort->viewport(), Qt::LeftButton, Qt::NoModifier, navn.center());
    ASSERT_TRUE(vent(2)) << svar.vist.join(u' ').toStdString();
    ASSERT_TRUE(tilbage());
    kort->setFocus();
    QAction* egenskaber = window->findChild<QAction*>(QStringLiteral("actEgenskaberGen"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return egenskaber && egenskaber->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_Return, Qt::AltModifier);
    ASSERT_TRUE(vent(3)) << svar.vist.join(u' ').toStdString();
    EXPECT_EQ(svar.vist, (QStringList{"kvist::TfrmDebKredData", "kvist::TfrmDebKredData", "kvist::TfrmKort"}));
    EXPECT_EQ(titler.value(0), QStringLiteral("Kontokort - Kunde A/S"));
    EXPECT_EQ(titler.value(1), QStringLiteral("Kontokort - Kunde A/S"));
    EXPECT_EQ(titler.value(2), QStringLiteral("Egenskaber for Kunde A/S"));

    auto* trae = window->findChild<QTreeWidget*>(QStringLiteral("trwKartotek"));
    ASSERT_NE(trae, nullptr);
    QHash<QString, QImage> billeder;
    for (QTreeWidgetItemIterator it(trae); *it; ++it) {
        EXPECT_FALSE((*it)->icon(0).isNull()) << (*it)->text(0).toStdString();
        billeder[(*it)->text(0)] = (*it)->icon(0).pixmap(16).toImage();
    }
    ASSERT_TRUE(billeder.contains(QStringLiteral("Kunder")));
    EXPECT_NE(billeder.value(QStringLiteral("Kartotek")), billeder.value(QStringLiteral("Kunder")));
}

// "Vælg faktura..." (Ctrl+Shift+F) in the journal: the unpaid documents carry their kind's and
// state's pictures, so the overdue invoice, the one not yet due and the credit note differ.
TEST_F(DebKredVindueTest, TheDocumentPickersRowsShowTheDocumentsKindAndState) {
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    ASSERT_EQ(window->AktivSide(), 1);
    QHash<QString, QImage> billeder;
    test::ModalSvarer svar([&](QWidget* modal) {
        auto* v = qobject_cast<TfrmFakturaer*>(modal);
        if (!v) {
            modal->close();
            return;
        }
        for (int i = 0; i < v->lwDeb->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* r = v->lwDeb->topLevelItem(i);
            billeder[r->text(0)] = r->icon(0).pixmap(v->lwDeb->iconSize()).toImage();
        }
        QTest::keyClick(v, Qt::Key_Escape);
    });
    QWidget* grid = window->KladdeSide()->Grid();
    grid->setFocus();
    QAction* vaelg = handling("actFakturaer");
    ASSERT_TRUE(QTest::qWaitFor([&] { return vaelg && vaelg->isEnabled(); }, 2000));
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return svar.vist.size() == 1 && !QApplication::activeModalWidget(); }, 3000));
    ASSERT_EQ(QStringList(billeder.keys()).size(), 3) << QStringList(billeder.keys()).join(u' ').toStdString();
    for (const QImage& b : billeder)
        EXPECT_FALSE(b.isNull());
    EXPECT_NE(billeder.value("1001"), billeder.value("1002")); // overdue, not yet due
    EXPECT_NE(billeder.value("1001"), billeder.value("1003")); // an invoice, a credit note
    EXPECT_NE(billeder.value("1002"), billeder.value("1003"));
}

// The layout designer's sample print picks its document in the same picker as the journal: its rows
// carry their pictures and "&Egenskaber" is offered.
TEST_F(DebKredVindueTest, TheDesignersDocumentPickerIsTheSamePicker) {
    bool billeder = false, egenskaber = false;
    test::ModalSvarer svar([&](QWidget* modal) {
        if (auto* v = qobject_cast<TfrmFakturaer*>(modal)) {
            billeder = v->lwDeb->topLevelItemCount() > 0;
            for (int i = 0; i < v->lwDeb->topLevelItemCount(); ++i)
                billeder = billeder && !v->lwDeb->topLevelItem(i)->icon(0).isNull();
            egenskaber = v->btnEgenskaber->isVisible();
        }
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    window->UdskrivDesignProeve(window.get(), QStringLiteral("Faktura"), uaFaktura);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !svar.vist.isEmpty() && !QApplication::activeModalWidget(); }, 3000));
    EXPECT_EQ(svar.vist, QStringList({"kvist::TfrmFakturaer"}));
    EXPECT_TRUE(billeder);
    EXPECT_TRUE(egenskaber);
}

// While the card list fills (another node chosen in the tree) the info line says "Indlæser
// kort...", then what the list shows.
TEST_F(DebKredVindueTest, TheInfoLineSaysTheCardsAreLoadingWhileTheListFills) {
    QLabel* info = window->findChild<QLabel*>(QStringLiteral("lblInfo"));
    QTreeView* kort = window->findChild<QTreeView*>(QStringLiteral("lwKartotek"));
    auto* trae = window->findChild<QTreeWidget*>(QStringLiteral("trwKartotek"));
    QStringList undervejs;
    const QMetaObject::Connection c =
        QObject::connect(kort->model(), &QAbstractItemModel::modelAboutToBeReset, info, [&] { undervejs << info->text(); });
    struct Afbryd {
        QMetaObject::Connection c;
        ~Afbryd() { QObject::disconnect(c); }
    } afbryd{c};
    trae->setFocus();
    QTest::keyClick(trae, Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !undervejs.isEmpty(); }, 3000));
    EXPECT_EQ(undervejs.front(), QStringLiteral("Indlæser kort..."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return info->text() != QStringLiteral("Indlæser kort..."); }, 3000));
}

} // namespace kvist
