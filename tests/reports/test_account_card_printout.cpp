// The account cards of a range of accounts: the cards built from the open set's posting files, the
// printout dialog writing them to one PDF with a page of its own per card, and the card's own
// export with one signed amount.
#include <QDir>
#include <QLineEdit>
#include <QCheckBox>
#include <QDateEdit>
#include <QProcess>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "platform/reg_ini.h"
#include "reports/account_card_printout.h"
#include "reports/forms/frm_udskriv_kontokort.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/printout_output.h"

using namespace kvist;

namespace {

// A chart with Drift, Status, Tekst and Sum rows; postings of 2026 on 1000 (one before February),
// 3000 and 5000 (department "B"), none on 9000, and one on 12000 outside the range.
class KontokortUdskriftTest : public ::testing::Test {
protected:
    void SetUp() override {
        mappe = env.root() + "1/";
        QDir().mkpath(mappe);
        kontoplan.indlaesLinjer({
            "1000,Salg,Drift,,,,,\"0,00\"",
            "1005,Overskrift,Tekst",
            "1500,\"Sum drift\",Sum,,1000",
            "3000,Egenkapital,Status,,,,,\"0,00\"",
            "5000,Bank,Status,,,,B,\"0,00\"",
            "9000,Renter,Drift,,,,,\"0,00\"",
            "12000,Andet,Drift,,,,,\"0,00\"",
        });
        post(1000, EncodeDate(2026, 1, 20), -40000, 1, "Januarsalg");
        post(1000, EncodeDate(2026, 2, 3), -12500, 2, "Salg");
        post(1000, EncodeDate(2026, 3, 9), 2500, 3, "Kreditnota");
        post(3000, EncodeDate(2026, 2, 1), -100000, 4, "Indskud");
        post(5000, EncodeDate(2026, 2, 1), 100000, 5, "Indskud");
        post(5000, EncodeDate(2026, 2, 3), 12500, 6, "Salg");
        post(12000, EncodeDate(2026, 2, 5), 700, 7, "Uden for");
        m_dialog = SaetUdskriftFilDialog([this](QWidget*, const QString&, const QString&, const QString& forslag,
                                                const QString&) {
            forslag_ << forslag;
            return svar;
        });
    }
    void TearDown() override { SaetUdskriftFilDialog(m_dialog); }
    void post(qint32 konto, double dato, qint64 beloeb, quint32 nr, const QString& tekst, qint32 sag = 0) {
        TPostering p;
        p.Sag = sag;
        p.Konto = konto;
        p.Dato = dato;
        p.Beloeb = beloeb;
        p.Nr = nr;
        p.Bilagsnr = nr;
        p.setTekst(tekst);
        StilleSvarer stille(StilleSvarer::Politik::SomEsc);
        ASSERT_TRUE(TilfoejPostering(p, mappe, stille));
    }
    TKontokortSerieValg valg() const {
        TKontokortSerieValg v;
        v.Mappe = mappe;
        v.Start = EncodeDate(2026, 1, 1);
        v.Fra = EncodeDate(2026, 2, 1);
        v.Til = EncodeDate(2026, 12, 31);
        v.FraKonto = 1000;
        v.TilKonto = 9999;
        v.Regnskabsnavn = "Prøve ApS";
        v.Nu = EncodeDate(2026, 12, 14);
        return v;
    }
    static QStringList pdfSider(const QString& fil) {
        QProcess p;
        p.start("pdftotext", {"-layout", fil, "-"});
        EXPECT_TRUE(p.waitForFinished(30000));
        QStringList sider = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        if (!sider.isEmpty() && sider.last().trimmed().isEmpty()) sider.removeLast();
        return sider;
    }

    test::TempEnvironment env;
    QString mappe;
    Kontoplan kontoplan;
    QStringList forslag_;
    QString svar;

private:
    UdskriftFilDialogFn m_dialog;
};

} // namespace

// Only Drift and Status accounts of the range with movements in the period, in chart order; the
// opening row carries the balance up to the day before From; the running balance goes on from it.
TEST_F(KontokortUdskriftTest, CardsOfTheRangeWithTheBalanceBroughtForward) {
    TKontokortSerieValg v = valg();
    int margin = -1;
    std::vector<TKontokortUdskriftKort> serie = OpbygKontokortSerie(kontoplan, v, &margin);
    EXPECT_EQ(margin, 6);
    ASSERT_EQ(serie.size(), 3u);
    EXPECT_EQ(serie[0].Konto, 1000);
    EXPECT_EQ(serie[1].Konto, 3000);
    EXPECT_EQ(serie[2].Konto, 5000);
    EXPECT_EQ(serie[0].Bevaegelser, 2) << "the opening row is no movement";
    // The first card carries the page-top lines; without a new page per card the others do not.
    EXPECT_TRUE(serie[0].Hoved.at(2).trimmed() == "KONTOKORT") << serie[0].Hoved.join('\n').toStdString();
    EXPECT_TRUE(serie[1].Hoved.first().startsWith("Konto: 3000 Egenkapital"));
    EXPECT_TRUE(serie[2].Hoved.first().startsWith("Konto: 5000 Bank, afd.: B"));
    const QStringList& linjer = serie[0].Linjer;
    ASSERT_EQ(linjer.size(), 4);
    EXPECT_TRUE(linjer[0].contains("Saldo pr. 01-02-2026")) << linjer[0].toStdString();
    EXPECT_TRUE(linjer[0].simplified().endsWith("-400,00 0,00 400,00 -400,00")) << linjer[0].toStdString();
    EXPECT_TRUE(linjer[1].simplified().endsWith("Salg -125,00 0,00 125,00 -525,00 2")) << linjer[1].toStdString();
    EXPECT_TRUE(linjer[2].simplified().endsWith("Kreditnota 25,00 0,00 25,00 -500,00 3")) << linjer[2].toStdString();
    // Every line of a card is as wide as its rules; a set without VAT drops the Moms column.
    const qsizetype w = linjer.last().size();
    for (const QString& l : serie[0].Hoved + linjer)
        if (!l.isEmpty()) { EXPECT_EQ(l.size(), w) << l.toStdString(); }
    v.IngenMoms = true;
    EXPECT_EQ(OpbygKontokortSerie(kontoplan, v).front().Linjer.last().size(), w - 11);

    // From the set's start there is no opening row; cards without movements when asked for.
    v.Fra = v.Start;
    v.Tomme = true;
    v.Afdeling = "B";
    serie = OpbygKontokortSerie(kontoplan, v);
    ASSERT_EQ(serie.size(), 1u);
    EXPECT_TRUE(serie[0].Linjer[0].contains("Indskud"));
    v.Afdeling.clear();
    serie = OpbygKontokortSerie(kontoplan, v);
    ASSERT_EQ(serie.size(), 4u);
    EXPECT_EQ(serie[3].Konto, 9000);
    EXPECT_EQ(serie[3].Bevaegelser, 0);
}

// A case above 2147483647 (kept as the field's four bytes) prints as its number, right-aligned in a
// column widened to hold it, the card's lines as wide as its rules.
TEST_F(KontokortUdskriftTest, ACaseAboveTheSignedRangePrintsAsItsNumber) {
    post(9000, EncodeDate(2026, 2, 10), 4000, 8, "Rente", 7);
    post(9000, EncodeDate(2026, 2, 11), 1000, 9, "Rente", static_cast<qint32>(3000000000u));
    TKontokortSerieValg v = valg();
    v.FraKonto = v.TilKonto = 9000;
    const std::vector<TKontokortUdskriftKort> serie = OpbygKontokortSerie(kontoplan, v);
    ASSERT_EQ(serie.size(), 1u);
    const QStringList& linjer = serie[0].Linjer;
    ASSERT_EQ(linjer.size(), 4); // the opening row, the two postings, the closing rule
    EXPECT_TRUE(linjer[1].endsWith("          7")) << linjer[1].toStdString();
    EXPECT_TRUE(linjer[2].endsWith("  3000000000")) << linjer[2].toStdString();
    for (const QString& l : serie[0].Hoved + linjer)
        if (!l.isEmpty()) { EXPECT_EQ(l.size(), linjer.last().size()) << l.toStdString(); }
}

// The series made card by card as the output asks gives the lines of the cards built whole: a card
// of thousands of postings written out of date order (read back in runs of the file and one record
// at a time), its rows by date and serial with the running balance; the .prn file written as the
// lines come holds the bytes of the whole printout.
TEST_F(KontokortUdskriftTest, SeriesMadeAsTheOutputAsksGivesTheWholeCards) {
    QByteArray fil;
    qint64 total = 0;
    for (int i = 0; i < 5000; ++i) {
        TPostering p;
        p.Konto = 3000;
        // Runs of dates going up, the runs themselves out of order, with days repeated.
        p.Dato = EncodeDate(2026, 1, 1) + double((i * 37) % 300);
        p.Beloeb = (i % 3 ? -1 : 1) * (i * 7 + 1);
        p.Moms = i % 4 ? 0 : p.Beloeb / 5;
        p.Nr = quint32(5000 - i);
        p.Bilagsnr = quint32(i);
        p.setTekst(i % 2 ? QStringLiteral("Køb æble") : QStringLiteral("Salg %1").arg(i));
        char buf[TPostering::Stoerrelse];
        p.skriv(buf);
        fil.append(buf, sizeof buf);
        total += p.Beloeb;
    }
    QFile f(PosteringsfilNavn(3000, mappe));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fil);
    f.close();

    for (const bool sideskift : {false, true}) {
        TKontokortSerieValg v = valg();
        v.Fra = v.Start;
        v.NySide = sideskift;
        int margin = 0;
        const std::vector<TKontokortUdskriftKort> serie = OpbygKontokortSerie(kontoplan, v, &margin);
        ASSERT_EQ(serie.size(), 3u);
        ASSERT_EQ(serie[1].Bevaegelser, 5000);
        // Date, then serial: the serial column (the last but one) goes down within a day here.
        const QStringList& linjer = serie[1].Linjer;
        ASSERT_EQ(linjer.size(), 5001);
        QString forrigeDato;
        quint32 forrigeNr = 0;
        for (int i = 0; i < 5000; ++i) {
            const QStringList felter = linjer[i].simplified().split(u' ');
            const QDate d = QDate::fromString(felter.first(), "dd-MM-yyyy");
            const quint32 nr = felter.at(felter.size() - 1).toUInt();
            if (i > 0 && felter.first() == forrigeDato) { EXPECT_GT(nr, forrigeNr) << i; }
            if (i > 0) { EXPECT_GE(d, QDate::fromString(forrigeDato, "dd-MM-yyyy")) << i; }
            forrigeDato = felter.first();
            forrigeNr = nr;
        }
        EXPECT_TRUE(linjer[4999].contains(FormatAmount(total))) << linjer[4999].toStdString();

        const TUdskrift hel = SamletKontokortUdskrift(serie, sideskift, margin);
        auto s = std::make_shared<TKontokortSerie>(kontoplan, v);
        ASSERT_TRUE(s->NaesteKort());
        TLinjekilde kilde = KontokortSerieKilde(s, sideskift);
        EXPECT_EQ(kilde.Venstremargin, margin);
        QStringList alle;
        while (kilde.Naeste(alle)) {
        }
        EXPECT_EQ(alle, hel.Linjer) << "sideskift " << sideskift;

        auto s2 = std::make_shared<TKontokortSerie>(kontoplan, v);
        ASSERT_TRUE(s2->NaesteKort());
        TLinjekilde kilde2 = KontokortSerieKilde(s2, sideskift);
        const QString prn = env.root() + "kort.prn";
        SkrivPrnFil(prn, kilde2);
        QFile ud(prn);
        ASSERT_TRUE(ud.open(QIODevice::ReadOnly));
        EXPECT_EQ(ud.readAll(), PrnBytes(hel));
    }
}

// The dialog prints accounts 1000 to 9999 with a new page per card to one PDF: one page per card
// (a break between cards, none after the last), a sound file under the range's name; the range
// and the choices are kept.
TEST_F(KontokortUdskriftTest, DialogWritesOnePdfWithAPagePerCard) {
    TfrmUdskrivKontokort::Kilde k;
    k.Kontoplanen = &kontoplan;
    k.Mappe = mappe;
    k.Regnskabsnavn = "Prøve ApS";
    k.Start = EncodeDate(2026, 1, 1);
    k.Slut = EncodeDate(2026, 12, 31);
    k.SidstePostering = EncodeDate(2026, 3, 9);
    {
        TfrmUdskrivKontokort dlg(k);
        EXPECT_EQ(dlg.dtpFra->date(), QDate(2026, 3, 1)) << "the month of the last posting";
        dlg.dtpFra->setDate(QDate(2026, 2, 1));
        dlg.dtpTil->setDate(QDate(2026, 12, 31));
        dlg.txtFraKonto->setText("9999");
        dlg.txtTilKonto->setText("1000");
        EXPECT_FALSE(dlg.btnUdskriv->isEnabled()) << "To before From";
        dlg.txtFraKonto->setText("1000");
        dlg.txtTilKonto->setText("9999");
        EXPECT_TRUE(dlg.btnUdskriv->isEnabled());
        dlg.chkNySide->setChecked(true);
        dlg.chkSkrivTilFil->setChecked(true);
        dlg.chkSkrivTilPDF->setChecked(true);
        EXPECT_FALSE(dlg.chkSkrivTilFil->isChecked()) << "one output choice at a time";
        svar = env.root() + "kort.pdf";
        EXPECT_EQ(dlg.Udskriv(), svar);
    }
    ASSERT_EQ(forslag_.size(), 1);
    EXPECT_TRUE(forslag_[0].startsWith("Konto 1000-9999")) << forslag_[0].toStdString();
    const QStringList sider = pdfSider(svar);
    ASSERT_EQ(sider.size(), 3) << sider.join("\n----\n").toStdString();
    const char* const konti[] = {"Konto: 1000 Salg", "Konto: 3000 Egenkapital", "Konto: 5000 Bank"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(sider[i].contains(konti[i])) << i << sider[i].toStdString();
        EXPECT_TRUE(sider[i].contains("KONTOKORT")) << i;
        EXPECT_EQ(sider[i].count("Konto: "), 1) << i;
    }
    QProcess qpdf;
    qpdf.start("qpdf", {"--check", svar});
    ASSERT_TRUE(qpdf.waitForFinished(30000));
    EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString();
    EXPECT_EQ(RegIni().readString("Udskriv", "FraKonto", {}), "1000");
    EXPECT_EQ(RegIni().readString("Udskriv", "TilKonto", {}), "9999");
    EXPECT_TRUE(RegIni().readBool("Udskriv", "NySide", false));

    // Without a new page per card the cards follow each other on one page.
    TfrmUdskrivKontokort dlg(k);
    EXPECT_EQ(dlg.txtTilKonto->text(), "9999");
    dlg.chkNySide->setChecked(false);
    dlg.chkSkrivTilPDF->setChecked(true);
    dlg.dtpFra->setDate(QDate(2026, 2, 1));
    svar = env.root() + "samlet.pdf";
    EXPECT_EQ(dlg.Udskriv(), svar);
    EXPECT_EQ(pdfSider(svar).size(), 1);
}

// The card's own export: the captions, then per row the signed amount and the balance.
TEST(KontokortEksportTest, OneSignedAmountPerRow) {
    TKontokortPost aabning;
    aabning.Dato = EncodeDate(2026, 2, 1);
    aabning.Beloeb = aabning.Saldo = -40000;
    TKontokortPost p;
    p.Dato = EncodeDate(2026, 2, 3);
    p.Bilagsnr = 2;
    p.Beloeb = -10000;
    p.Moms = -2500;
    p.Saldo = -50000;
    p.Nr = 17;
    p.Sag = 4;
    // A case above 2147483647 is kept as the field's four bytes and written as its number.
    TKontokortPost stor = p;
    stor.Sag = static_cast<qint32>(3000000000u);
    const QStringList linjer =
        KontokortEksportLinjer({{aabning, "Overført"}, {p, "Salg, kontant"}, {stor, "Salg, kontant"}});
    ASSERT_EQ(linjer.size(), 4);
    EXPECT_EQ(linjer[0], "Dato,Bilag,Tekst,Bruttobeløb,Moms,Beløb,Saldo,Nr.,Sag");
    EXPECT_EQ(linjer[1], "01-02-2026,,Overført,\"-400,00\",\"0,00\",\"-400,00\",\"-400,00\",0,0");
    EXPECT_EQ(linjer[2], "03-02-2026,2,\"Salg, kontant\",\"-125,00\",\"-25,00\",\"-100,00\",\"-500,00\",17,4");
    EXPECT_EQ(linjer[3], "03-02-2026,2,\"Salg, kontant\",\"-125,00\",\"-25,00\",\"-100,00\",\"-500,00\",17,3000000000");
}
