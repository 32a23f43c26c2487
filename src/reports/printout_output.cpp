#include "reports/printout_output.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageSize>
#include <QPdfWriter>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <array>

#include <cmath>
#include <memory>

#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "layouts/render.h"
#include "ledger/chart_commands.h"
#include "platform/reg_ini.h"
#include "reports/printout_texts.h"

namespace kvist {

namespace {

const QString& udskriftSideskift() {
    static const QString s = ManueltSideskift();
    return s;
}

QString udskriftSideTekst(int side) {
    return txt::Udfyld(txt::SideNr(), {txt::SideOrd(), QString::number(side)});
}

// Windows colour values are 0x00BBGGRR.
QColor udskriftFarveFraBgr(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 udskriftBgrFraFarve(const QColor& c) {
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

const QString kUdskriftStart = QStringLiteral("Start");

} // namespace

int UdskriftBredde(const TUdskrift& udskrift) {
    if (!udskrift.Hoved.isEmpty()) return int(udskrift.Hoved.constFirst().size());
    if (!udskrift.Linjer.isEmpty()) return int(udskrift.Linjer.constFirst().size());
    return 0;
}

TLinjekilde Linjekilde(const TUdskrift& udskrift) {
    TLinjekilde k;
    k.Hoved = udskrift.Hoved;
    k.Venstremargin = udskrift.Venstremargin;
    k.Naeste = [linjer = udskrift.Linjer](QStringList& ud) {
        ud += linjer;
        return false;
    };
    return k;
}

namespace {

// The body lines of a source one at a time. A line given stays valid until the next is asked for.
class UdskriftLinjeTraek {
public:
    explicit UdskriftLinjeTraek(TLinjekilde& kilde) : m_kilde(kilde) {}
    const QString* naeste() {
        while (m_i >= m_buf.size()) {
            if (m_slut) return nullptr;
            m_buf.clear();
            m_i = 0;
            if (!m_kilde.Naeste || !m_kilde.Naeste(m_buf)) m_slut = true;
        }
        return &m_buf.at(m_i++);
    }

private:
    TLinjekilde& m_kilde;
    QStringList m_buf;
    qsizetype m_i = 0;
    bool m_slut = false;
};

} // namespace

QList<TUdskriftSide> LavSidelayout(const TUdskrift& udskrift, const TSidelayoutValg& valg) {
    QList<TUdskriftSide> sider;
    TLinjekilde kilde = Linjekilde(udskrift);
    LavSidelayout(kilde, valg, [&sider](const TUdskriftSide& s) { sider.append(s); });
    return sider;
}

void LavSidelayout(TLinjekilde& kilde, const TSidelayoutValg& valg,
                   const std::function<void(const TUdskriftSide&)>& ud) {
    UdskriftLinjeTraek traek(kilde);
    const QString* foerste = traek.naeste();
    if (!foerste) return;
    const double h = valg.Linjehoejde;
    const double topafstand = valg.Afrund ? std::round(h * 2.5) : h * 2.5;
    const double graense = valg.Sidehoejde - 3 * h;
    const int bredde = int(kilde.Hoved.isEmpty() ? foerste->size() : kilde.Hoved.constFirst().size());
    const int margin = std::max(0, kilde.Venstremargin);
    double y = 0;
    TUdskriftSide side;
    int antalSider = 0;
    // A page is begun only when a line comes for it, so a last line past the reserve or a last
    // manual break leaves no empty sheet behind.
    bool nySide = true;
    qint64 i = 0;
    for (const QString* l = foerste; l; l = traek.naeste(), ++i) {
        const QString& linje = *l;
        // A break ends the page it is on; one that comes when a new page is due already (after a
        // line past the reserve, another break, or at the start) adds no empty page.
        if (linje.contains(udskriftSideskift())) {
            nySide = true;
            continue;
        }
        if (nySide) {
            nySide = false;
            if (antalSider > 0) ud(side);
            side = TUdskriftSide{};
            side.Nummer = valg.FoersteSide + antalSider++;
            y = topafstand;
            const bool loebetitel = side.Nummer > 1 && !valg.Loebetitel.isEmpty();
            if (loebetitel) {
                const QString hoejre = txt::Udfyld(
                    txt::LoebetitelSide(), {valg.Tidspunkt, txt::SideOrd(), QString::number(side.Nummer)});
                // The margin is part of the field the title and the moment share.
                side.Linjer.append({y, VenstreHoejreTekst(QString(margin, QLatin1Char(' ')) + valg.Loebetitel,
                                                           hoejre, bredde + margin)
                                           .mid(margin)});
                y += h;
                side.Linjer.append({y, QString(bredde, QLatin1Char('-'))});
            } else {
                // The page number is never cut, however narrow the printout.
                const QString sidetekst = udskriftSideTekst(side.Nummer);
                side.Linjer.append({y, TilpasTekst(sidetekst, std::max<int>(bredde, int(sidetekst.size())), 1, QString(),
                                                   QLatin1Char(' '))});
                y += h;
            }
            if (!kilde.Hoved.isEmpty()) {
                for (const QString& hl : kilde.Hoved) {
                    side.Linjer.append({y, hl});
                    y += h;
                }
            } else if (i > 0 || loebetitel) {
                // A blank line, or the line of the running title's rule: after a cover page the
                // first line would otherwise be drawn over the rule.
                y += h;
            }
        }
        side.Linjer.append({y, linje});
        if (y <= graense)
            y += h;
        else
            nySide = true;
    }
    if (antalSider > 0) ud(side);
}

QByteArray PrnBytes(const TUdskrift& udskrift) {
    return TekstfilBytes(udskrift.Hoved + udskrift.Linjer);
}

void SkrivPrnFil(const QString& fil, const TUdskrift& udskrift) {
    SkrivTekstfil(fil, udskrift.Hoved + udskrift.Linjer);
}

namespace {

// One line of a ".prn" file added to ud, as TekstfilBytes makes it: a line of Latin-1 characters
// byte for byte, any other through the code page.
void prnLinje(QByteArray& ud, const QString& linje) {
    // Copied and checked in one pass (without a jump per character); a line that turns out to hold
    // another character is taken back and made through the code page.
    const qsizetype n = ud.size();
    const qsizetype len = linje.size();
    ud.resize(n + len + 2);
    char* p = ud.data() + n;
    const char16_t* t = reinterpret_cast<const char16_t*>(linje.utf16());
    unsigned andet = 0;
    for (qsizetype i = 0; i < len; ++i) {
        const char16_t u = t[i];
        andet |= unsigned(char16_t(u - 0x80) < 0x20) | unsigned(u > 0xFF);
        p[i] = static_cast<char>(u);
    }
    if (andet) {
        ud.resize(n);
        ud += TekstfilBytes({linje});
        return;
    }
    p[len] = '\r';
    p[len + 1] = '\n';
}

} // namespace

void SkrivPrnFil(const QString& fil, TLinjekilde& kilde) {
    THelFilSkriver skriver(fil);
    QByteArray ud;
    ud.reserve(1 << 20);
    for (const QString& l : kilde.Hoved)
        prnLinje(ud, l);
    QStringList linjer;
    for (bool mere = true; mere;) {
        linjer.resize(0);
        mere = kilde.Naeste && kilde.Naeste(linjer);
        for (const QString& l : linjer)
            prnLinje(ud, l);
        if (ud.size() >= (1 << 20) - 4096 || !mere) {
            skriver.Skriv(ud);
            ud.resize(0);
        }
    }
    skriver.Fuldfoer();
}

QString PrnFilnavnForslag(const QString& filnavn) {
    QString navn = RemoveFileNameChars(filnavn);
    for (int n = 9; n >= 2; --n)
        navn.replace(QString(n, QLatin1Char(' ')), QStringLiteral(" "), Qt::CaseInsensitive);
    return navn;
}

QString PdfFilnavnForslag(const QString& filnavn) {
    QString navn = RemoveFileNameChars(filnavn);
    const qsizetype punkt = navn.lastIndexOf(QLatin1Char('.'));
    if (punkt > 0) navn.truncate(punkt);
    return navn + QStringLiteral(".pdf");
}

TUdskriftsskrift LaesUdskriftsskrift(const TRegIni& reg) {
    TUdskriftsskrift s;
    s.Skrift = QFont(reg.readString(kUdskriftStart, QStringLiteral("FontNavn"), QStringLiteral("Courier New")));
    // A name the machine does not have falls back to its fixed-pitch font.
    s.Skrift.setStyleHint(QFont::TypeWriter);
    s.Skrift.setPointSize(int(std::clamp<qint64>(reg.readInteger(kUdskriftStart, QStringLiteral("FontStoerrelse"), 8), 1, 400)));
    const QByteArray stil = reg.readBinary(QString(), QStringLiteral("FontStil"));
    const quint8 bits = stil.isEmpty() ? 0 : quint8(stil.at(0));
    s.Skrift.setBold(bits & 1);
    s.Skrift.setItalic(bits & 2);
    s.Skrift.setUnderline(bits & 4);
    s.Skrift.setStrikeOut(bits & 8);
    s.Farve = udskriftFarveFraBgr(quint32(reg.readInteger(kUdskriftStart, QStringLiteral("FontFarve"), 0)));
    return s;
}

void GemSkrifttype(TRegIni& reg, const QFont& skrift, const QColor& farve) {
    reg.writeString(kUdskriftStart, QStringLiteral("FontNavn"), skrift.family());
    const int punkt = skrift.pointSize() > 0 ? skrift.pointSize() : int(std::lround(skrift.pointSizeF()));
    reg.writeInteger(kUdskriftStart, QStringLiteral("FontStoerrelse"), std::max(1, punkt));
    const quint8 bits = quint8((skrift.bold() ? 1 : 0) | (skrift.italic() ? 2 : 0) | (skrift.underline() ? 4 : 0) |
                               (skrift.strikeOut() ? 8 : 0));
    reg.writeBinary(QString(), QStringLiteral("FontStil"), QByteArray(1, char(bits)));
    reg.writeInteger(kUdskriftStart, QStringLiteral("FontFarve"), qint64(udskriftBgrFraFarve(farve)));
}

int LaesPapirretning(const TRegIni& reg) {
    return reg.readInteger(QStringLiteral("Udskriv"), QStringLiteral("Papirretning"), 0) != 0 ? 1 : 0;
}

void GemPapirretning(TRegIni& reg, int retning) {
    reg.writeInteger(QStringLiteral("Udskriv"), QStringLiteral("Papirretning"), retning != 0 ? 1 : 0);
}

namespace {

// The glyphs of a font of fixed pitch for the characters a printout's lines mostly hold: the
// printable ones of Windows-1252. A line of only those is drawn as its glyphs each in its column,
// the blanks left out (on a list, most of a page's characters; each would be a glyph of its own
// in a PDF, to be written and compressed) and with no shaping, which gives a fixed-pitch text
// nothing. Any other line is drawn as text.
class TFastBreddeGlyffer {
public:
    TFastBreddeGlyffer(const QPainter& p) {
        const QFontMetricsF fm(p.font(), p.device());
        if (!QFontInfo(p.font()).fixedPitch()) return;
        m_raw = QRawFont::fromFont(p.font());
        if (!m_raw.isValid()) return;
        m_bredde = fm.horizontalAdvance(QLatin1Char(' '));
        QString tegn;
        for (char16_t u = 0; u < AntalTegn; ++u)
            tegn += QChar(medtaget(u) ? u : u' ');
        for (const char16_t u : Cp1252Tegn)
            tegn += QChar(u);
        QList<quint32> g(tegn.size());
        int n = int(g.size());
        if (!m_raw.glyphIndexesForChars(tegn.constData(), int(tegn.size()), g.data(), &n) || n != tegn.size())
            return;
        const QList<QPointF> fremad = m_raw.advancesForGlyphIndexes(g);
        const qreal bredde = fremad.value(' ').x();
        for (qsizetype i = 0; i < tegn.size(); ++i) {
            // A glyph the font lacks, or one of another width, leaves its character to the text.
            const bool ok = g[i] != 0 && qAbs(fremad[i].x() - bredde) < 1e-6;
            if (i < AntalTegn)
                m_glyf[size_t(i)] = ok && medtaget(char16_t(i)) ? g[i] : 0;
            else
                m_cp1252[size_t(i - AntalTegn)] = ok ? g[i] : 0;
        }
        m_ok = m_bredde > 0;
    }

    // Draws the line with its baseline at punkt; false (nothing drawn) when it must be drawn as text.
    bool Tegn(QPainter& p, const QPointF& punkt, QStringView linje) {
        if (!m_ok) return false;
        m_glyffer.clear();
        m_steder.clear();
        for (qsizetype i = 0; i < linje.size(); ++i) {
            const char16_t u = linje[i].unicode();
            if (u == u' ' || u == 0xA0) continue;
            quint32 g = 0;
            if (u < AntalTegn) {
                g = m_glyf[u];
            } else {
                for (size_t j = 0; j < std::size(Cp1252Tegn); ++j)
                    if (Cp1252Tegn[j] == u) g = m_cp1252[j];
            }
            if (g == 0) return false;
            m_glyffer.append(g);
            m_steder.append(QPointF(qreal(i) * m_bredde, 0));
        }
        if (m_glyffer.isEmpty()) return true;
        QGlyphRun run;
        run.setRawFont(m_raw);
        run.setGlyphIndexes(m_glyffer);
        run.setPositions(m_steder);
        p.drawGlyphRun(punkt, run);
        return true;
    }

private:
    // Latin-1's printable characters and Latin Extended-A: one character each, no marks to combine.
    static constexpr char16_t AntalTegn = 0x180;
    static bool medtaget(char16_t u) { return (u > 0x20 && u < 0x7F) || (u > 0xA0 && u < AntalTegn); }
    // The other printable characters of Windows-1252.
    static constexpr char16_t Cp1252Tegn[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
                                              0x2030, 0x2039, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
                                              0x2014, 0x02DC, 0x2122, 0x203A};
    QRawFont m_raw;
    qreal m_bredde = 0;
    bool m_ok = false;
    std::array<quint32, AntalTegn> m_glyf{};
    std::array<quint32, std::size(Cp1252Tegn)> m_cp1252{};
    QList<quint32> m_glyffer;
    QList<QPointF> m_steder;
};

} // namespace

void TegnUdskriftSide(QPainter& p, const TUdskriftSide& side, int venstremargin, double skala) {
    const QString margin(std::max(0, venstremargin), QLatin1Char(' '));
    const double op = QFontMetricsF(p.font(), p.device()).ascent();
    TFastBreddeGlyffer glyffer(p);
    QString linje;
    for (const TPlaceretLinje& l : side.Linjer) {
        linje = margin;
        linje += l.Tekst;
        const QPointF punkt(0, l.Y * skala + op);
        if (!glyffer.Tegn(p, punkt, linje)) p.drawText(punkt, linje);
    }
}

TSidetilpasning TilpasTilSiden(int bredde, const QFont& skrift, int retning, double tegnbredde, double portraet,
                               double landskab) {
    TSidetilpasning t{retning != 0 ? 1 : 0, skrift};
    const double behov = bredde * tegnbredde;
    if (bredde <= 0 || tegnbredde <= 0 || behov <= (t.Retning == 1 ? landskab : portraet)) return t;
    t.Retning = 1;
    if (behov <= landskab) return t;
    // Fixed-pitch characters narrow with the size: the size that makes the line as wide as the page,
    // a little under it so rounding in the device never pushes the last character off.
    const double punkt = skrift.pointSizeF() > 0 ? skrift.pointSizeF() : 8;
    const double ny = std::floor(punkt * landskab / behov * 10) / 10;
    t.Skrift.setPointSizeF(std::max(kMindsteUdskriftspunkt, ny));
    return t;
}

int UdskriftsbreddeMedMargin(TLinjekilde& kilde) {
    QString foerste;
    if (!kilde.Hoved.isEmpty()) {
        foerste = kilde.Hoved.constFirst();
    } else if (kilde.Naeste) {
        // The first lines are read ahead and given again before the rest.
        auto forud = std::make_shared<QStringList>();
        bool flere = true;
        while (forud->isEmpty() && flere)
            flere = kilde.Naeste(*forud);
        if (!forud->isEmpty()) foerste = forud->constFirst();
        kilde.Naeste = [forud, flere, naeste = std::move(kilde.Naeste)](QStringList& ud) {
            if (!forud->isEmpty()) {
                ud += *forud;
                forud->clear();
                return flere;
            }
            return flere && naeste(ud);
        };
    }
    return foerste.isEmpty() ? 0 : int(foerste.size()) + std::max(0, kilde.Venstremargin);
}

TSidetilpasning TilpasKildeTilSiden(TLinjekilde& kilde, const QFont& skrift, int retning, QPageLayout side,
                                    const QPaintDevice& enhed) {
    side.setOrientation(QPageLayout::Portrait);
    const double portraet = side.paintRect(QPageLayout::Point).width();
    side.setOrientation(QPageLayout::Landscape);
    const double landskab = side.paintRect(QPageLayout::Point).width();
    // The advance in points: the device's units are 1/its resolution of an inch.
    const double tegn = QFontMetricsF(skrift, &enhed).horizontalAdvance(QLatin1Char('M')) * 72.0 / enhed.logicalDpiX();
    return TilpasTilSiden(UdskriftsbreddeMedMargin(kilde), skrift, retning, tegn, portraet, landskab);
}

void SkrivUdskriftPDF(const QString& fil, const TUdskrift& udskrift, const TUdskriftsskrift& skrift, int retning,
                      const QString& loebetitel, const QString& tidspunkt,
                      const std::function<bool(TPdfDokument&)>& forside, const QString& titel) {
    TLinjekilde kilde = Linjekilde(udskrift);
    SkrivUdskriftPDF(fil, kilde, skrift, retning, loebetitel, tidspunkt, forside, titel);
}

void SkrivUdskriftPDF(const QString& fil, TLinjekilde& kilde, const TUdskriftsskrift& skrift, int retning,
                      const QString& loebetitel, const QString& tidspunkt,
                      const std::function<bool(TPdfDokument&)>& forside, const QString& titel) {
    // The page and the font the printout fits: the whole A4 page, the font measured as a PDF draws it.
    TSidetilpasning tilpas;
    {
        QBuffer maal;
        QPdfWriter maaler(&maal);
        maaler.setResolution(72);
        tilpas = TilpasKildeTilSiden(kilde, skrift.Skrift, retning,
                                     QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), maaler);
    }
    TPdfDokument pdf;
    pdf.SetFileName(fil);
    pdf.SetTitle(titel);
    const QPageLayout::Orientation orientering = tilpas.Retning != 0 ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (forside) {
        // A cover that failed has been told of already.
        if (!forside(pdf) || !pdf.Begun()) throw AbortError();
        pdf.Device().setPageOrientation(orientering);
        pdf.NewPage();
    } else {
        if (orientering == QPageLayout::Landscape) pdf.SetPageSize(297, 210);
        // A resolution of 72 makes the device's unit the point.
        pdf.Begin(72);
    }
    QPainter& p = pdf.Canvas();
    QPagedPaintDevice& enhed = pdf.Device();
    // Positions are points; the device's unit is 1/resolution of an inch.
    const double skala = enhed.logicalDpiY() / 72.0;
    const QFont& f = tilpas.Skrift;
    p.setFont(f);
    p.setPen(skrift.Farve.isValid() ? skrift.Farve : QColor(Qt::black));

    TSidelayoutValg valg;
    valg.Linjehoejde = (f.pointSizeF() > 0 ? f.pointSizeF() : 8) * 1.1;
    valg.Sidehoejde = enhed.pageLayout().fullRect(QPageLayout::Point).height();
    valg.FoersteSide = pdf.PageNumber();
    valg.Loebetitel = loebetitel;
    valg.Tidspunkt = tidspunkt;
    bool foerste = true;
    LavSidelayout(kilde, valg, [&](const TUdskriftSide& side) {
        if (!foerste) {
            enhed.setPageOrientation(orientering);
            pdf.NewPage();
            p.setFont(f);
        }
        foerste = false;
        TegnUdskriftSide(p, side, kilde.Venstremargin, skala);
    });
    pdf.End();
}

} // namespace kvist
