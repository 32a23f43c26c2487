// The main road through the real program window: a new user makes the first set from the standard
// chart in the start dialog, types a sale, a purchase and a bank transfer in the journal grid,
// posts them with "Bogfør", and finds the balances on the chart page and the records, status,
// archive, chart and control file on disk exactly as their formats say. Journals that must not be
// posted are refused with their messages and leave every file of the set as it was.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <tuple>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "common/qt_print.h"
#include "common/saetfiler.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/forms/error_panel.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/chart_list.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "lifecycle/forms/frm_aabn.h"
#include "shell/forms/frm_indstil.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"
#include "shell/kladde_kolonner.h"

using namespace kvist;
using namespace kvist::test;

namespace {

// One journal line as a user types it. A picked text is chosen from the cell's drop-down list by
// typing its beginning; an empty one leaves the cell as the program filled it.
struct Indtastning {
    const char* dato;
    const char* tekst;
    const char* konto;
    const char* moms; // picked
    const char* debet;
    const char* kredit;
    const char* afstem; // picked
};

class HovedvejTest : public HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        setNowForTests(EncodeDate(2025, 6, 30) + EncodeTime(14, 30, 0));
        TfrmKvist::SaetStartDialog({}); // the program's own start dialog
        m_vaelger =
            TfrmAabn::SaetMappeVaelger([this](const QString&, const QString&) { return env.dataFolder(); });
    }
    void TearDown() override {
        if (window && window->RegnskabAabent()) {
            ScriptetSvarer svar;
            InstalleretSvarer installeret(svar);
            svar.svar(IDNO); // a journal left unposted is not saved
            window->close();
        }
        window.reset();
        TfrmAabn::SaetMappeVaelger(m_vaelger);
        setNowForTests(std::nullopt);
        HovedvindueTest::TearDown();
    }

    // A new user on an empty data folder: the start dialog makes the first set from the standard
    // chart for 2025 and opens it, and the first-run settings are accepted as they stand.
    void startSomNyBruger() {
        // The empty data folder is reported once before the dialog offers a new set.
        ScriptetSvarer start;
        InstalleretSvarer installeret(start);
        ModalSvarer dialoger([](QWidget* modal) {
            svarSomNyBruger(modal, QStringLiteral("Hovedvej"), QStringLiteral("Hovedvej ApS"),
                            QDate(2025, 1, 1), QDate(2025, 12, 31));
        });
        window = std::make_unique<TfrmKvist>();
        window->show();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->RegnskabAabent() && !QApplication::activeModalWidget(); }, 10000));
        ASSERT_EQ(dialoger.vist, QStringList({"kvist::TfrmAabn", "kvist::TfrmIndstil"}));
        EXPECT_EQ(start.beskeder(), QStringList{QStringLiteral("Kvistborg fandt ingen regnskaber. ")});
        // A notice under the caption "Fejl", with the information icon.
        if (!start.spurgt().empty()) {
            EXPECT_EQ(start.spurgt()[0].titel, "Fejl");
            EXPECT_EQ(start.spurgt()[0].flag & 0xF0u, unsigned(MB_ICONINFORMATION));
        }
        mappe = env.dataFolder() + "1/";
        window->VisSide(1, true);
        QApplication::setActiveWindow(window.get());
    }

    TImpStringgrid* grid() { return window->KladdeSide()->Grid(); }
    TKladde& kladde() { return window->kladde(); }
    QWidget* editor() { return grid()->InplaceEditor(); }
    void tast(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(editor(), key, mods);
    }
    void skriv(const char* tekst) { QTest::keyClicks(editor(), QString::fromUtf8(tekst)); }
    void vaelg(const char* begyndelse) {
        tast(Qt::Key_Down, Qt::AltModifier);
        skriv(begyndelse);
        tast(Qt::Key_Return);
    }

    // Types the lines from the date cell of the journal's first line, Tab from cell to cell; after
    // each line but the last, Tab runs on to a new line. The date the program put in a cell is
    // typed over.
    void indtast(const std::vector<Indtastning>& linjer) {
        ASSERT_TRUE(grid()->FocusCell(Dato, 1));
        for (std::size_t i = 0; i < linjer.size(); ++i) {
            const Indtastning& l = linjer[i];
            const int row = grid()->Row();
            ASSERT_EQ(grid()->Col(), Dato);
            skriv(l.dato);
            tast(Qt::Key_Tab);
            ASSERT_EQ(grid()->Col(), Bilag);
            tast(Qt::Key_Tab); // the voucher number the line was given
            skriv(l.tekst);
            tast(Qt::Key_Tab);
            skriv(l.konto);
            tast(Qt::Key_Tab);
            ASSERT_EQ(grid()->Col(), Moms);
            if (*l.moms) vaelg(l.moms);
            tast(Qt::Key_Tab);
            skriv(l.debet);
            tast(Qt::Key_Tab);
            skriv(l.kredit);
            tast(Qt::Key_Tab);
            ASSERT_EQ(grid()->Col(), Afstem);
            if (*l.afstem) vaelg(l.afstem);
            if (i + 1 == linjer.size()) break;
            for (int n = 0; n < 5 && grid()->Row() == row; ++n)
                tast(Qt::Key_Tab);
            ASSERT_EQ(grid()->Row(), row + 1);
        }
    }

    // kontoplan.dat is the template with the balances at the period end in field 7, a Sum line
    // holding the total of the Drift and Status accounts of its range; the chart page shows the
    // same balances; konti.dat holds the password record (no password), the version record, then
    // one record per Drift or Status account with a posting file, in chart order, with its size.
    void tjekSaldi(const std::map<int, qint64>& saldi, const std::map<int, int>& antalPoster) {
        QStringList forventetKtp;
        std::map<QString, QString> saldoTekst; // by account number text, as the chart page shows it
        for (const QString& linje : LaesTekstlinjer(QStringLiteral(KVIST_RESOURCES "/std3.ktp"))) {
            const QStringList f = Kommafelter(linje);
            QString ny = linje;
            if (f.value(2) == "Drift" || f.value(2) == "Status" || f.value(2) == "Sum") {
                qint64 saldo = 0;
                if (f.value(2) == "Sum") {
                    for (const auto& [konto, s] : saldi)
                        if (konto >= f.value(4).toInt() && konto <= f.value(0).toInt()) saldo += s;
                } else if (saldi.count(f.value(0).toInt())) {
                    saldo = saldi.at(f.value(0).toInt());
                }
                ny.replace(QStringLiteral(",\"0,00\","), QStringLiteral(",\"%1\",").arg(Beloebstekst(saldo)));
                saldoTekst[f.value(0)] = Beloebstekst(saldo);
            }
            forventetKtp << ny;
        }
        EXPECT_EQ(env.readFile("data/1/kontoplan.dat"), Ansi(forventetKtp.join("\r\n") + "\r\n"));

        window->VisSide(2, true);
        auto* liste = window->findChild<KontoplanListe*>(QStringLiteral("lwKontoplan"));
        ASSERT_NE(liste, nullptr);
        EXPECT_TRUE(liste->isVisible());
        const QAbstractItemModel* m = liste->model();
        int saldoKol = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == "Saldo") saldoKol = c;
        ASSERT_GE(saldoKol, 0);
        ASSERT_EQ(m->rowCount(), forventetKtp.size());
        int vist = 0;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString nr = m->index(r, 0).data().toString();
            if (!saldoTekst.count(nr)) continue;
            EXPECT_EQ(m->index(r, saldoKol).data().toString(), saldoTekst.at(nr)) << nr.toStdString();
            ++vist;
        }
        EXPECT_EQ(vist, static_cast<int>(saldoTekst.size()));

        bool ok = false;
        const auto kontrol = LaesKontrolfil(mappe + "konti.dat", &ok);
        ASSERT_TRUE(ok);
        ASSERT_GE(kontrol.size(), 2u);
        EXPECT_EQ(kontrol[0].Konto, -1);
        EXPECT_EQ(KontrolfilAdgangskode(kontrol[0]), QString());
        std::vector<RaaKontrolpost> forventet = {kontrol[0],
                                                 {-2, kontrol[0].Filstoerrelse, kontrol[0].Reserve, 5}};
        for (const auto& [konto, antal] : antalPoster)
            forventet.push_back({konto, antal * 96, kontrol[0].Reserve, 5});
        EXPECT_EQ(kontrol, forventet);
    }

    QAction* handling(const char* navn) { return window->findChild<QAction*>(QString::fromLatin1(navn)); }

    QString mappe;

private:
    VaelgDatamappeFn m_vaelger;
};

int dag(int aar, int md, int d) {
    return static_cast<int>(QDate(1899, 12, 30).daysTo(QDate(aar, md, d)));
}

// A date-time as the program writes it in status files: 15 significant digits, decimal comma.
QString tidsstempel(double v) {
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

TEST_F(HovedvejTest, NewUserPostsASaleAPurchaseAndATransfer) {
    startSomNyBruger();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(kladde().Bogfoeringsmaade(), optDebetKredit);

    // 1.250,00 incl. 25 % output VAT into the bank; 333,33 incl. 25 % input VAT out of the bank;
    // 500,00 from the bank to the savings account. The sale and purchase accounts bring their own
    // VAT codes.
    indtast({{"02-06-2025", "Salg", "11100", "", "", "1250", "Bank, d"},
             {"10-06-2025", "Varekøb", "12100", "", "333,33", "", "Bank, d"},
             {"20-06-2025", "Til opsparing", "58200", "", "500", "", "Bank, d"}});
    ASSERT_FALSE(HasFatalFailure());
    const char* forventetGrid[3][8] = {
        {"02-06-2025", "1", "Salg", "11100", "U25", "", "1.250,00", "Bank, driftskonto"},
        {"10-06-2025", "2", "Varekøb", "12100", "I25", "333,33", "", "Bank, driftskonto"},
        {"20-06-2025", "3", "Til opsparing", "58200", "", "500,00", "", "Bank, driftskonto"}};
    window->KladdeSide()->AfslutKladdecelle();
    ASSERT_EQ(kladde().AntalLinjer(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(kladde().Celle(c + 1, r + 1), QString::fromUtf8(forventetGrid[r][c]))
                << r + 1 << "," << c + 1;

    // Posting asks once and posts.
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES);
    ASSERT_NE(handling("actBogfoer"), nullptr);
    ASSERT_TRUE(handling("actBogfoer")->isEnabled());
    handling("actBogfoer")->trigger();
    ASSERT_EQ(svar.spurgt().size(), 1u) << svar.beskeder().join(" | ").toStdString();
    EXPECT_EQ(svar.spurgt()[0].tekst, QStringLiteral("Ønsker du at bogføre kassekladden?"));
    EXPECT_EQ(svar.spurgt()[0].titel, QStringLiteral("Bogfør kassekladde"));
    EXPECT_EQ(svar.spurgt()[0].flag, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));

    // The journal starts again with one line numbered after the posted vouchers.
    EXPECT_EQ(kladde().AntalLinjer(), 1);
    EXPECT_EQ(kladde().Celle(Bilag, 1), QStringLiteral("4"));
    EXPECT_EQ(kladde().Celle(Konto, 1), QString());

    // ---- Posting files: 96-byte records, serials 1-8 in the order made, one Id per line. ----
    struct Post {
        qint32 konto;
        quint32 nr;
        int linje; // 0..2
        qint64 beloeb, moms;
    };
    const Post poster[] = {
        // The sale: A = +125000 seen from the bank; VAT round(-125000 * 25 / 125) = -25000.
        {66100, 1, 0, -25000, 0},
        {11100, 2, 0, -100000, -25000},
        {58000, 3, 0, 125000, 0},
        // The purchase: A = -33333; VAT round(33333 * 25 / 125) = 6666,6 -> 6667.
        {66200, 4, 1, 6667, 0},
        {12100, 5, 1, 26666, 6667},
        {58000, 6, 1, -33333, 0},
        // The transfer: no VAT on either side.
        {58200, 7, 2, 50000, 0},
        {58000, 8, 2, -50000, 0},
    };
    const int datoer[] = {dag(2025, 6, 2), dag(2025, 6, 10), dag(2025, 6, 20)};
    const char* tekster[] = {"Salg", "Varekøb", "Til opsparing"};
    std::map<qint32, std::vector<Post>> perFil;
    for (const Post& p : poster)
        perFil[p.konto].push_back(p);
    for (const auto& [konto, forventet] : perFil) {
        bool ok = false;
        const auto laest = LaesPosteringsfil(mappe + QString::number(konto) + ".dat", &ok);
        ASSERT_TRUE(ok) << konto;
        ASSERT_EQ(laest.size(), forventet.size()) << konto;
        for (std::size_t i = 0; i < laest.size(); ++i) {
            const RaaPostering& r = laest[i];
            const Post& p = forventet[i];
            SCOPED_TRACE(testing::Message() << "konto " << konto << " post " << i);
            EXPECT_EQ(r.Dato, datoer[p.linje]);
            EXPECT_EQ(r.Bilagsnr, quint32(p.linje + 1));
            EXPECT_EQ(r.Tekst, QString::fromUtf8(tekster[p.linje]));
            EXPECT_EQ(r.Konto, konto);
            EXPECT_EQ(r.Beloeb, p.beloeb);
            EXPECT_EQ(r.Moms, p.moms);
            EXPECT_EQ(r.Nr, p.nr);
            EXPECT_EQ(r.Id, quint16(p.linje + 1));
            EXPECT_EQ(r.Sag, 0);
            EXPECT_TRUE(r.ReserveNul);
        }
    }
    // No other posting file, and no debtor/creditor postings.
    QStringList kontofiler;
    const QRegularExpression talfil(QStringLiteral("^\\d+\\.dat$"));
    for (const QString& navn : FilerIMappe(mappe).keys())
        if (talfil.match(navn).hasMatch()) kontofiler << navn;
    EXPECT_EQ(kontofiler,
              QStringList({"11100.dat", "12100.dat", "58000.dat", "58200.dat", "66100.dat", "66200.dat"}));
    EXPECT_FALSE(QFile::exists(mappe + "debkredposter.dat"));
    EXPECT_FALSE(QFile::exists(mappe + "bogfoering.igang"));

    // ---- The posted-journal archive and the copy of the journal: the lines with their Ids. ----
    const QStringList linjer = {
        QStringLiteral("%1,1,Salg,\"Bank, driftskonto\",\"1.250,00\",11100,U25,,1,").arg(datoer[0]),
        QStringLiteral("%1,2,Varekøb,\"Bank, driftskonto\",\"-333,33\",12100,I25,,2,").arg(datoer[1]),
        QStringLiteral("%1,3,\"Til opsparing\",\"Bank, driftskonto\",\"-500,00\",58200,,,3,").arg(datoer[2])};
    const QByteArray arkiv = Ansi(linjer.join("\r\n") + "\r\n");
    EXPECT_EQ(env.readFile("data/1/kladder.dat"), arkiv);
    EXPECT_EQ(env.readFile("data/1/kladde.BAK"), arkiv);
    EXPECT_FALSE(QFile::exists(mappe + "kladde.dat")) << "the standard journal's file goes when it is posted";

    // ---- status.dat: the posting keys. ----
    const QMap<QString, QString> status = LaesNavnVaerdier(mappe + "status.dat");
    const std::pair<const char*, QString> noegler[] = {
        {"AntalPoster", "8"},
        {"Id", "3"},
        {"FoersteDato", QString::number(datoer[0])},
        {"SidsteDato", QString::number(datoer[2])},
        {"SidsteBF", tidsstempel(EncodeDate(2025, 6, 30) + EncodeTime(14, 30, 0))},
        {"Bilagsnr", "3"},
        {"BS1_SidsteNr", "3"},
        {"BSBogf1_SidsteNr", "3"},
        {"AfstemKonto", "Bank, driftskonto"},
        {"PostDato", "20-06-2025"},
    };
    for (const auto& [noegle, vaerdi] : noegler)
        EXPECT_EQ(status.value(QString::fromLatin1(noegle), "<mangler>"), vaerdi) << noegle;

    tjekSaldi(
        {{11100, -100000}, {12100, 26666}, {58000, 41667}, {58200, 50000}, {66100, -25000}, {66200, 6667}},
        {{11100, 1}, {12100, 1}, {58000, 3}, {58200, 1}, {66100, 1}, {66200, 1}});
    ASSERT_FALSE(HasFatalFailure());

    // ---- A second run goes on from the set's posting count and line Id, appends to the archive
    // and widens the first posting date. ----
    window->VisSide(1, true);
    indtast({{"01-06-2025", "Gebyr", "17900", "", "25", "", "Bank, d"}});
    ASSERT_FALSE(HasFatalFailure());
    svar.nulstil();
    svar.svar(IDYES);
    handling("actBogfoer")->trigger();
    EXPECT_EQ(svar.beskeder(), QStringList{QStringLiteral("Ønsker du at bogføre kassekladden?")});
    EXPECT_EQ(kladde().Celle(Bilag, 1), QStringLiteral("5"));
    const int dag4 = dag(2025, 6, 1);
    const auto gebyr = LaesPosteringsfil(mappe + "17900.dat");
    const auto bank = LaesPosteringsfil(mappe + "58000.dat");
    ASSERT_EQ(gebyr.size(), 1u);
    ASSERT_EQ(bank.size(), 4u);
    for (const auto& [r, konto, beloeb, nr] :
         {std::tuple{gebyr[0], 17900, 2500, 9u}, {bank[3], 58000, -2500, 10u}}) {
        SCOPED_TRACE(konto);
        EXPECT_EQ(r.Dato, dag4);
        EXPECT_EQ(r.Bilagsnr, 4u);
        EXPECT_EQ(r.Tekst, QStringLiteral("Gebyr"));
        EXPECT_EQ(r.Konto, konto);
        EXPECT_EQ(r.Beloeb, beloeb);
        EXPECT_EQ(r.Moms, 0);
        EXPECT_EQ(r.Nr, nr);
        EXPECT_EQ(r.Id, 4u);
    }
    const QByteArray linje4 =
        Ansi(QStringLiteral("%1,4,Gebyr,\"Bank, driftskonto\",\"-25,00\",17900,,,4,\r\n").arg(dag4));
    EXPECT_EQ(env.readFile("data/1/kladder.dat"), arkiv + linje4);
    EXPECT_EQ(env.readFile("data/1/kladde.BAK"), linje4);
    const QMap<QString, QString> status2 = LaesNavnVaerdier(mappe + "status.dat");
    const std::pair<const char*, QString> noegler2[] = {
        {"AntalPoster", "10"},
        {"Id", "4"},
        {"FoersteDato", QString::number(dag4)},
        {"SidsteDato", QString::number(datoer[2])},
        {"Bilagsnr", "4"},
        {"BS1_SidsteNr", "4"},
        {"BSBogf1_SidsteNr", "4"},
        {"PostDato", "01-06-2025"},
    };
    for (const auto& [noegle, vaerdi] : noegler2)
        EXPECT_EQ(status2.value(QString::fromLatin1(noegle), "<mangler>"), vaerdi) << noegle;
    tjekSaldi({{11100, -100000},
               {12100, 26666},
               {17900, 2500},
               {58000, 39167},
               {58200, 50000},
               {66100, -25000},
               {66200, 6667}},
              {{11100, 1}, {12100, 1}, {17900, 1}, {58000, 4}, {58200, 1}, {66100, 1}, {66200, 1}});
}

// Journals the posting refuses: the messages stand under the grid, the journal stays, and not one
// byte of the set's files changes.
TEST_F(HovedvejTest, RefusedJournalsChangeNoFile) {
    startSomNyBruger();
    ASSERT_FALSE(HasFatalFailure());
    const QString hjaelp = QStringLiteral("(se evt. punktet \"Bogføringsprincipper\" i hjælpefilen)");
    const QString overskrift =
        QStringLiteral("FEJL I KLADDE (Hvis en linje ikke skal bogføres, så slet den med F4-tasten):");
    struct Tilfaelde {
        const char* navn;
        std::vector<Indtastning> linjer;
        QStringList fejl;
        const char* maerke; // column 0 of the line after the check
    };
    const Tilfaelde tilfaelde[] = {
        // A purchase with no counter account: the whole journal and its one date are off by it.
        {"ubalance",
         {{"02-06-2025", "Varekøb", "12100", "", "100", "", ""}},
         {overskrift, QStringLiteral("Kladden balancerer ikke %1. Difference: -100,00").arg(hjaelp),
          QStringLiteral("Kladden balancerer ikke 02-06-2025. Difference: -100,00")},
         "1"},
        // A payment on the debtors' collective account that carries a VAT code.
        {"moms på debitor",
         {{"03-06-2025", "Indbetaling", "55200", "U25", "", "200", "Bank, d"}},
         {overskrift, QStringLiteral("Linje 1: Der er angivet momssats på samlekontoen.")},
         "*1"},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        // A fresh journal for each case: the only line is emptied.
        window->KladdeSide()->SletKladderaekke(1);
        indtast(t.linjer);
        ASSERT_FALSE(HasFatalFailure());
        window->KladdeSide()->AfslutKladdecelle();
        const int linjerFoer = kladde().AntalLinjer();
        const QMap<QString, QByteArray> foer = FilerIMappe(env.dataFolder());

        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        handling("actBogfoer")->trigger();
        EXPECT_EQ(svar.beskeder(),
                  QStringList{QStringLiteral("Kvistborg fandt fejl ved gennemgang af kassekladden.")});
        ASSERT_EQ(svar.spurgt().size(), 1u);
        EXPECT_EQ(svar.spurgt()[0].titel, QStringLiteral("Fejl"));
        EXPECT_EQ(svar.spurgt()[0].flag & MB_ICONMASK, unsigned(MB_ICONWARNING));

        TFejlPanel* panel = window->KladdeSide()->FejlPanel();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->Fejl(), t.fejl);
        EXPECT_EQ(kladde().AntalLinjer(), linjerFoer);
        EXPECT_EQ(kladde().Celle(KladdeKolNr, 1), QString::fromLatin1(t.maerke));
        const QMap<QString, QByteArray> efter = FilerIMappe(env.dataFolder());
        EXPECT_EQ(efter.keys(), foer.keys());
        for (auto it = foer.begin(); it != foer.end(); ++it)
            EXPECT_EQ(efter.value(it.key()), it.value()) << it.key().toStdString();
    }
}
