#pragma once

// A hand-made element list of a sales invoice, as the build gives it, and the readers' tools that
// check the PDF files the renderers write.

#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "foundation/comma_text.h"
#include "foundation/design_element.h"

namespace kvist::test {

struct FakturaOpsaetning {
    int linjer = 3;             // item rows
    bool gentagDesign = false;  // the layout's GentagDesign
    int tabelY = 250;           // top of the item table
    int fodY = 1060;            // the footer below the table (its Y is the stop line)
    QStringList kolonner = {QStringLiteral("Varenr."), QStringLiteral("Tekst"), QStringLiteral("Antal"),
                            QStringLiteral("Pris i alt"), QStringLiteral("Pris")};
};

inline TDesignElement renderTekstElement(int klasse, int x, int y, const QStringList& linjer, int str = 10) {
    TDesignElement e;
    e.Klasse = quint8(klasse);
    e.X = x;
    e.Y = y;
    e.Tekst = SkrivKommatekst(linjer);
    e.FontNavn = QStringLiteral("DejaVu Sans");
    e.FontStr = str;
    e.Gentag = true;
    return e;
}

// The line height of the item table's font on a 96 pixels-per-inch canvas.
inline int renderTabelLinjehoejde() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12); // 9 points at 96 pixels per inch
    return QFontMetrics(f).height();
}

inline QList<TDesignElement> renderFaktura(const FakturaOpsaetning& o) {
    QList<TDesignElement> l;
    TDesignElement g;
    g.Klasse = 2;
    g.Kode = KodeGentagDesign;
    g.Y = -2;
    g.Gentag = o.gentagDesign;
    l << g;
    TDesignElement h;
    h.Klasse = 2;
    h.Kode = KodeSidehoved;
    h.X = 40;
    h.Y = -1;
    h.Bredde = 713;
    h.Gentag = true;
    l << h;
    l << renderTekstElement(6, 40, 60, {"Hansen & Søn ApS", "Vejen 1", "8000 Aarhus C"});
    l << renderTekstElement(0, 500, 60, {"Fakturanr. 1043"});
    l << renderTekstElement(6, 500, 80, {"Dato 01.03.2026"});
    l << renderTekstElement(6, 40, 160, {"FAKTURA"}, 16);

    const int lh = renderTabelLinjehoejde();
    const int xs[] = {40, 110, 380, 560, 460};
    const int bredder[] = {60, 250, 60, 110, 80};
    for (int k = 0; k < o.kolonner.size(); ++k) {
        QStringList celler{o.kolonner[k]};
        for (int i = 1; i <= o.linjer; ++i) {
            switch (k) {
            case 0: celler << QString::number(1000 + i); break;
            case 1: celler << QStringLiteral("Vare nummer %1").arg(i); break;
            case 2: celler << QString::number(i % 7 + 1); break;
            case 3: celler << QStringLiteral("%1,00").arg((i % 7 + 1) * 25); break;
            default: celler << QStringLiteral("25,00"); break;
            }
        }
        TDesignElement e = renderTekstElement(7, xs[k], o.tabelY, celler, 9);
        e.Bredde = bredder[k];
        e.Hoejrestillet = k >= 2;
        l << e;
    }
    TDesignElement streg;
    streg.Klasse = 4;
    streg.X = 40;
    streg.Y = o.tabelY + lh + lh * 3 / 10;
    streg.Bredde = 713;
    streg.Gentag = true;
    l << streg;
    const int totalY = o.tabelY + (o.linjer + 2) * lh;
    TDesignElement tl = renderTekstElement(5, 500, totalY, {"Netto", "Moms 25%", "", "I alt DKK"}, 9);
    l << tl;
    TDesignElement tb = renderTekstElement(5, 500, totalY, {"Netto-BELOEB", "Moms-BELOEB", "", "Total-BELOEB"}, 9);
    tb.Hoejrestillet = true;
    tb.Bredde = 253;
    l << tb;
    l << renderTekstElement(6, 40, o.fodY, {"Kvistborg Test ApS - CVR 12345678"}, 8);
    return l;
}

// The output of a reader's tool (pdftotext, pdffonts, qpdf) on a file; exit code in kode.
inline QString renderVaerktoej(const QString& program, const QStringList& args, int* kode = nullptr) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (kode) *kode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString pdfTekst(const QString& fil, int side = 0) {
    QStringList args{QStringLiteral("-layout")};
    if (side > 0) args << "-f" << QString::number(side) << "-l" << QString::number(side);
    args << fil << QStringLiteral("-");
    return renderVaerktoej(QStringLiteral("pdftotext"), args);
}

inline int pdfSider(const QString& fil) {
    const QString info = renderVaerktoej(QStringLiteral("pdfinfo"), {fil});
    for (const QString& l : info.split(u'\n'))
        if (l.startsWith(QStringLiteral("Pages:"))) return l.mid(6).trimmed().toInt();
    return 0;
}

} // namespace kvist::test
