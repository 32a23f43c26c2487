#include "layouts/render.h"

#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "foundation/user_names.h"
#include "layouts/output_store.h"
#include "layouts/render_texts.h"
#include "platform/reg_ini.h"

#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kvist {

namespace {

// Real pixel values are rounded to the nearest whole pixel, a half to the even neighbour.
int rndRender(double v) { return static_cast<int>(std::nearbyint(v)); }

// The value of key noegle in a layout's Name=Value lines; empty when it is not there.
QString layoutVaerdiRender(const QStringList& linjer, const QString& noegle) {
    const QString forStart = noegle + QLatin1Char('=');
    for (const QString& l : linjer)
        if (l.startsWith(forStart, Qt::CaseInsensitive)) return l.mid(forStart.size());
    return {};
}

// One rendering of an element list on one device. The printer and the PDF share every step; only
// the constants and the coordinate conversion differ. Element coordinates are screen pixels; on
// the printer they become device pixels, in the PDF they stay as they are (the PDF document is
// made at the screen's resolution).
class TRenderer {
public:
    struct Enhed {
        QPainter* p = nullptr;
        std::function<void()> nySide;
        std::function<int()> sidenr;
        int sideBund = 0; // the page bottom for the fit test, device pixels
        // Where the painter's origin lies from the paper's top-left corner, device pixels: the
        // printer draws from its page layout's margins, and positions count from the paper's edge.
        QPoint forskydning;
    };

    TRenderer(QList<TDesignElement>& liste, const QString& titel, int sprog, int art, const TUdData& job,
              const TTegneMiljoe& m, bool printer, Enhed enhed)
        : m_liste(liste), m_titel(titel), m_sprog(sprog), m_art(art), m_job(job), m_m(m), m_printer(printer),
          m_e(std::move(enhed)) {}

    // The whole output after the device was begun. False: it stopped with an error the user was told of.
    bool Koer();

private:
    QPainter& p() { return *m_e.p; }
    int h() { return p().fontMetrics().height(); }
    int cx(int x) const {
        return m_printer ? static_cast<int>(qint64(x) * m_resX / m_m.ppi) - m_e.forskydning.x() : x;
    }
    int cy(int y) const {
        return m_printer ? static_cast<int>(qint64(y) * m_resY / m_m.ppi) - m_e.forskydning.y() : y;
    }
    int cw(int w) const { return m_printer ? static_cast<int>(qint64(w) * m_resX / m_m.ppi) : w; }
    // The shift of continued rows on pages after the first when the design is not repeated.
    int skift() const { return m_printer ? 2 * m_h0 + 3 * m_h0 : m_h0 + 3 * m_h0; }

    void laesLayout();
    void forpas();
    const QImage* billede(const TDesignElement& e);
    void tegnBilleder(int side);
    void tegnSidehoved(int side);
    void tegnSide();
    void tegnTekst(int x, int y, const QString& tekst) { p().drawText(x, y + p().fontMetrics().ascent(), tekst); }
    void tegnHoejre(int hoejreKant, int y, const QString& tekst) {
        tegnTekst(hoejreKant - p().fontMetrics().horizontalAdvance(tekst), y, tekst);
    }
    void tegnStreg(int x1, int x2, int y, int antal) {
        for (int i = 0; i < antal; ++i)
            p().drawLine(x1, y + i, x2, y + i);
    }
    void saetSkrift(const TDesignElement& e);
    bool passer(int y, int klasse, int ekstra, double e, int side);

    QList<TDesignElement>& m_liste;
    QString m_titel;
    int m_sprog;
    int m_art;
    TUdData m_job;
    const TTegneMiljoe& m_m;
    bool m_printer;
    Enhed m_e;
    int m_resX = 96, m_resY = 96;

    bool m_kolTitler = false, m_linier = false;
    int m_h0 = 0;
    bool m_R = false;       // the design is repeated on every page
    int m_hX = 0, m_hW = 0; // the running header's span
    double m_V = 0;         // where continued rows start on repeated pages
    int m_Vmaerke = 0;      // the first repeated fixed element below the table
    double m_S = 0;         // the stop line
    double m_C = 0;         // the line the next page continues from; 0: no further page
    bool m_T = false;       // the table is finished
    int m_K = 0;            // the page on which the item table's last row was printed first
    int m_N = 0;            // how often the totals block moved on after the last row
    // Per page.
    bool m_totalerBrudt = false, m_noteSkrevet = false;
    QStringList m_trykteTitler;
    double m_B0 = 0;

    QHash<QString, QImage> m_billeder;
    QSet<QString> m_fejledeBilleder;
};

void TRenderer::laesLayout() {
    const QString fil = FindBrugerfil(m_m.formularMappe + m_job.Design +
                                      (m_art == uaEtiketter ? QStringLiteral(".etk") : QStringLiteral(".fds")));
    QStringList linjer;
    try {
        linjer = m_m.lager ? m_m.lager->Layout(fil, m_art == uaEtiketter).linjer() : LaesTekstfilEllerTom(fil);
    } catch (const KvistError&) {
        // The build read the same file a moment ago; without it the continued pages get no titles.
    }
    m_kolTitler = layoutVaerdiRender(linjer, QStringLiteral("KolTitler")) == QLatin1String("1");
    m_linier = layoutVaerdiRender(linjer, QStringLiteral("Linier")) == QLatin1String("1");
}

const QImage* TRenderer::billede(const TDesignElement& e) {
    QString fil = e.Tekst;
    if (!fil.contains(StiSeparator) && !fil.contains(QLatin1Char('\\'))) fil = m_m.formularMappe + fil;
    fil = FindBrugerfil(fil);
    if (auto it = m_billeder.constFind(fil); it != m_billeder.cend()) return &*it;
    if (m_fejledeBilleder.contains(fil)) return nullptr;
    QImage img;
    if (!QFileInfo(fil).isFile() || !img.load(fil) || img.isNull()) {
        // Told once per output; the output goes on without the picture.
        m_fejledeBilleder.insert(fil);
        if (m_m.svarer)
            m_m.svarer->Besked(txt::KanIkkeAabneBilledfil().arg(txt::Produktnavn(), fil), txt::FejlVedUdskrivning(),
                               MB_OK | MB_ICONERROR);
        return nullptr;
    }
    return &*m_billeder.insert(fil, img);
}

void TRenderer::forpas() {
    bool tabelSet = false, sidsteIkkeGentaget = false;
    int bund = 0;
    bool sSat = false;
    for (const TDesignElement& e : m_liste) {
        if (e.Klasse == 2 && e.Kode == KodeSidehoved) {
            m_hX = cx(e.X);
            m_hW = cw(e.Bredde);
            continue;
        }
        if (e.Klasse == 2 && e.Kode == KodeGentagDesign) {
            m_R = e.Gentag;
            continue;
        }
        const int k = e.Klasse;
        if (!tabelSet) {
            if (k == 3 || k == 5 || k == 7) {
                tabelSet = true;
                if (m_printer)
                    m_V = sidsteIkkeGentaget ? 2 * h() + bund + 3 * m_h0 : cy(e.Y) + 3 * m_h0;
                else
                    m_V = sidsteIkkeGentaget ? h() + bund + 3 * m_h0 : e.Y + 3 * m_h0;
                continue;
            }
            if (!e.Gentag) {
                sidsteIkkeGentaget = true;
                continue;
            }
            sidsteIkkeGentaget = false;
            int nedre = cy(e.Y);
            if (k == 1) {
                if (const QImage* img = billede(e)) {
                    nedre += m_printer ? int(qint64(img->height()) * e.Bredde * m_resY / (qint64(m_m.ppi) * 100))
                                       : img->height() * e.Bredde / 100;
                }
            } else {
                const qint64 linjer = LeesKommatekst(e.Tekst).size();
                nedre += int(m_printer ? linjer * h() * e.FontStr / 10 : linjer * 2 * h() * e.FontStr / 10);
            }
            bund = std::max(bund, nedre);
        } else if (k == 0 || k == 1 || k == 2 || k == 6) {
            if (!sSat) {
                m_S = cy(e.Y);
                sSat = true;
            }
            if (e.Gentag) {
                m_Vmaerke = cy(e.Y);
                break;
            }
        }
    }
}

void TRenderer::tegnBilleder(int side) {
    for (const TDesignElement& e : std::as_const(m_liste)) {
        if (e.Klasse != 1 || (side > 1 && !e.Gentag)) continue;
        const QImage* img = billede(e);
        if (!img) continue;
        const int x = cx(e.X), y = cy(e.Y);
        int b, hh;
        if (m_printer) {
            b = int(qint64(img->width()) * e.Bredde * m_resX / (qint64(m_m.ppi) * 100));
            hh = int(qint64(img->height()) * e.Bredde * m_resY / (qint64(m_m.ppi) * 100));
        } else {
            b = img->width() * e.Bredde / 100;
            hh = img->height() * e.Bredde / 100;
        }
        p().drawImage(QRect(x, y, b, hh), *img);
    }
}

void TRenderer::tegnSidehoved(int side) {
    const QString nr = QString::number(side);
    if (m_printer) {
        QFont f = p().font();
        f.setPointSize(9);
        f.setBold(false);
        f.setItalic(false);
        f.setUnderline(false);
        p().setFont(f);
        const int y = m_e.forskydning.y() + 2 * m_h0;
        tegnTekst(m_hX, y, m_titel);
        tegnHoejre(m_hX + m_hW, y, nr);
        tegnStreg(m_hX, m_hX + m_hW, h() + y, 1);
    } else {
        const int y = m_h0 - h() + 30;
        tegnTekst(m_hX, y, m_titel);
        tegnHoejre(m_hX + m_hW, y, nr);
        tegnStreg(m_hX, m_hX + m_hW, m_h0 + 30, 1);
    }
}

void TRenderer::saetSkrift(const TDesignElement& e) { SaetElementSkrift(p(), e); }

bool TRenderer::passer(int y, int klasse, int ekstra, double e, int side) {
    const int trin = m_printer ? rndRender(h() * 1.2) : h();
    const qint64 bund = qint64(y) + qint64(trin) * (ekstra + 4);
    const bool ok = (m_S <= 0 || bund < m_S) && bund <= m_e.sideBund;
    if (!ok && klasse != 4 && m_C == 0) {
        m_C = e;
        tegnHoejre(m_hX + m_hW, y, HentEtiketTekst(36, m_sprog) + QString::number(side + 1));
    }
    return ok;
}

void TRenderer::tegnSide() {
    const int side = m_e.sidenr();
    double A = 0;
    if (side > 1 && !m_R) A = m_printer ? 3 * h() + 2 * m_e.forskydning.y() : 1.5 * h() + 60;
    m_B0 = m_C;
    const double B0 = m_B0;
    m_C = 0;
    m_totalerBrudt = false;
    m_noteSkrevet = false;
    m_trykteTitler.clear();
    // A totals block that already moved on once after the last row is placed on this page whatever
    // the fit test says, so a document never loses its totals.
    const bool tvingTotaler = m_N > 0;

    for (const TDesignElement& el : std::as_const(m_liste)) {
        const int k = el.Klasse;
        if (!el.Gentag && side > 1) continue;
        if (m_totalerBrudt && (k == 4 || k == 5)) continue;
        const int Xp = cx(el.X), Yp = cy(el.Y);
        const double diff = B0 - A;
        int Yd = rndRender(Yp - diff);
        if (side > 1) Yd = m_R ? rndRender(Yd + m_V) : Yd + skift();
        const int Wp = cw(el.Bredde);

        if (k == 4) {
            if (Yp >= B0 && (m_T || passer(Yd, 4, 0, 0, side))) tegnStreg(Xp, Xp + Wp, Yd, m_printer ? 2 : 1);
            continue;
        }
        const bool flyder = k == 3 || k == 5 || k == 7;
        if (!flyder && !((k == 0 || k == 6) && (side == 1 || m_R))) continue;

        saetSkrift(el);
        const double LH = m_printer ? h() * 1.1 : h();
        const QStringList linjer = LeesKommatekst(el.Tekst);
        for (int i = 0; i < linjer.size(); ++i) {
            const double E = Yp + i * LH;
            if (!(E >= B0 || (m_R && (k == 0 || k == 6)))) continue;
            QString linje = linjer[i];
            int ly;
            if (m_R && side > 1) {
                if (k == 0 || k == 6) {
                    ly = rndRender(Yp + i * LH);
                    if (k == 0) linje = QStringLiteral("%1 (%2 %3)").arg(linje, HentEtiketTekst(42, m_sprog)).arg(side);
                } else {
                    ly = rndRender(E - diff + m_V);
                }
            } else if (m_R || side == 1) {
                ly = rndRender(E - diff);
            } else {
                ly = rndRender(E - diff + skift());
            }
            const int lx = el.Hoejrestillet ? Xp + Wp - p().fontMetrics().horizontalAdvance(linje) : Xp;

            if (flyder) {
                const int ekstra = (k == 5 && i == 0 && m_N == 0) ? int(linjer.size()) - 2 : 0;
                const bool sidste = i == linjer.size() - 1;
                if (sidste && (k == 5 || k == 7)) {
                    m_T = true;
                } else if (!(k == 5 && tvingTotaler) && !passer(ly, k, ekstra, E, side)) {
                    // The rest of the element is left for the next page. A totals block that does not
                    // fit as a whole under the last row moves on whole; on the next page it is placed.
                    if (ekstra != 0) {
                        if (m_K != 0) ++m_N;
                        m_totalerBrudt = true;
                    }
                    break;
                }
                if (sidste && k == 7 && !linje.isEmpty()) {
                    if (m_K == 0)
                        m_K = side;
                    else if (side > m_K)
                        break;
                }
            }
            tegnTekst(lx, ly, linje);

            if (E >= B0 && side > 1 && (k == 3 || k == 7) && !linjer.isEmpty() &&
                !m_trykteTitler.contains(linjer[0])) {
                // The column's title above its first continued row, and once per page the note that
                // the table goes on from the page before.
                const int over = m_printer ? rndRender(3 * LH) : rndRender(2.5 * LH);
                if (m_kolTitler) {
                    const int ty = ly - over;
                    if (el.Hoejrestillet)
                        tegnHoejre(Xp + Wp, ty, linjer[0]);
                    else
                        tegnTekst(Xp, ty, linjer[0]);
                }
                m_trykteTitler << linjer[0];
                if (!m_noteSkrevet) {
                    if (m_linier) {
                        if (m_printer)
                            tegnStreg(m_hX, m_hX + m_hW, ly + rndRender(1.5 * LH) - over, 2);
                        else
                            tegnStreg(m_hX, m_hX + m_hW, ly + rndRender(1.25 * LH) - over, 1);
                    }
                    const int ny = ly + (m_printer ? rndRender(2 * LH) : rndRender(1.5 * LH)) - over;
                    tegnHoejre(m_hX + m_hW, ny, HentEtiketTekst(37, m_sprog) + QString::number(side - 1));
                    m_noteSkrevet = true;
                }
            }
        }
    }
    if (tvingTotaler) m_N = 0;
}

bool TRenderer::Koer() {
    if (m_printer) {
        QPaintDevice* d = p().device();
        m_resX = d->logicalDpiX() > 0 ? d->logicalDpiX() : 96;
        m_resY = d->logicalDpiY() > 0 ? d->logicalDpiY() : 96;
    }
    if (m_m.ppi <= 0) return false;
    std::stable_sort(m_liste.begin(), m_liste.end(),
                     [](const TDesignElement& a, const TDesignElement& b) { return a.Y < b.Y; });
    laesLayout();
    QFont standard = p().font();
    standard.setPointSize(8);
    p().setFont(standard);
    p().setPen(QPen(Qt::black, 0));
    m_h0 = h();
    forpas();

    tegnBilleder(1);
    p().setBackgroundMode(Qt::TransparentMode);
    tegnSide();
    m_S = m_R ? m_Vmaerke : INT_MAX;
    while (m_C > 0) {
        const double fra = m_C;
        m_e.nySide();
        const int side = m_e.sidenr();
        if (m_R)
            tegnBilleder(side);
        else
            tegnSidehoved(side);
        tegnSide();
        // A page that takes nothing further of the tables would be followed by the same page for
        // ever: the output stops with a message instead.
        if (m_C > 0 && m_C <= fra) {
            if (m_m.svarer)
                m_m.svarer->Besked(txt::UdskriftStoppetIngenPlads().arg(m_titel).arg(side).arg(m_job.Design),
                                   txt::FejlVedUdskrivning(), MB_OK | MB_ICONERROR);
            return false;
        }
    }
    return true;
}

} // namespace

QFont ElementSkrift(const TDesignElement& e) {
    QFont f(e.FontNavn);
    f.setPointSize(e.FontStr > 0 ? e.FontStr : 10);
    f.setBold(e.FontFed);
    f.setItalic(e.FontKur);
    f.setUnderline(e.FontUnd);
    return f;
}

QColor ElementFarve(const TDesignElement& e) {
    const quint32 c = quint32(e.Farve);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void SaetElementSkrift(QPainter& p, const TDesignElement& e) {
    p.setFont(ElementSkrift(e));
    p.setPen(QPen(ElementFarve(e), 0));
}

QRect TegnElementLinjer(QPainter& p, const TDesignElement& e) {
    SaetElementSkrift(p, e);
    const QFontMetrics fm = p.fontMetrics();
    const QStringList linjer = LeesKommatekst(e.Tekst);
    int bredde = e.Hoejrestillet ? e.Bredde : 0;
    for (const QString& l : linjer)
        bredde = std::max(bredde, fm.horizontalAdvance(l));
    for (int i = 0; i < linjer.size(); ++i) {
        const int x = e.Hoejrestillet ? e.X + e.Bredde - fm.horizontalAdvance(linjer[i]) : e.X;
        p.drawText(x, e.Y + i * fm.height() + fm.ascent(), linjer[i]);
    }
    return QRect(e.X, e.Y, std::max(bredde, 1), std::max<int>(1, int(linjer.size())) * fm.height());
}

bool UdskrivTilPrinter(QList<TDesignElement>& liste, const QString& titel, int sprog, int art, const TUdData& job,
                       QPagedPaintDevice& printer, const TTegneMiljoe& miljoe) {
    QPainter p;
    if (!p.begin(&printer)) {
        // A label sheet has no title, and the message then names no printout.
        if (miljoe.svarer)
            miljoe.svarer->Besked(titel.isEmpty() ? txt::PrinterKanIkkeStarteUdenTitel()
                                                  : txt::PrinterKanIkkeStarte().arg(titel),
                                  txt::FejlVedUdskrivning(), MB_OK | MB_ICONERROR);
        return false;
    }
    int side = 1;
    TRenderer::Enhed enhed;
    enhed.p = &p;
    enhed.nySide = [&] {
        printer.newPage();
        ++side;
    };
    enhed.sidenr = [&] { return side; };
    enhed.sideBund = printer.height();
    enhed.forskydning = printer.pageLayout().paintRectPixels(printer.logicalDpiX()).topLeft();
    TRenderer r(liste, titel, sprog, art, job, miljoe, true, std::move(enhed));
    const bool ok = r.Koer();
    p.end();
    return ok;
}

QString PdfMappe() {
    const QString data = globals().DataMappe;
    const QString standard = data.isEmpty() ? TempMappe() : AddBackslash(data) + QStringLiteral("Brugerdata");
    const QString mappe = RegIni().readString(QStringLiteral("Start"), QStringLiteral("PDFMappe"), standard);
    // A folder that names no place of its own is never the working folder.
    return AddBackslash(mappe.isEmpty() || QFileInfo(mappe).isRelative() ? standard : mappe);
}

QString PdfFilnavn(const QString& filnavnTitel) {
    const QString mappe = PdfMappe();
    const QString base = RemoveFileNameChars(filnavnTitel);
    QString navn = mappe + base + QStringLiteral(".pdf");
    // A name there in another letter case is taken too: a folder that ignores case holds one of them.
    for (int n = 1; !FilUansetStoreBogstaver(navn).isEmpty(); ++n)
        navn = mappe + base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".pdf");
    return navn;
}

bool UdskrivTilPDF(QList<TDesignElement>& liste, const QString& titel, int sprog, QString& pdfNavn, int art,
                   const TUdData& job, TPdfDokument& pdf, const QString& filnavnTitel, const TTegneMiljoe& miljoe) {
    ForceFolder(PdfMappe());
    pdfNavn = PdfFilnavn(filnavnTitel);
    if (pdf.FileName().isEmpty()) pdf.SetFileName(pdfNavn);
    if (pdf.Title().isEmpty()) pdf.SetTitle(titel);
    if (!pdf.Begun()) pdf.Begin(miljoe.ppi);
    TRenderer::Enhed enhed;
    enhed.p = &pdf.Canvas();
    enhed.nySide = [&] { pdf.NewPage(); };
    enhed.sidenr = [&] { return pdf.PageNumber(); };
    enhed.sideBund = pdf.Device().height();
    TRenderer r(liste, titel, sprog, art, job, miljoe, false, std::move(enhed));
    return r.Koer();
}

TUdskriftTjenester& UdskriftTjenester() {
    static TUdskriftTjenester tjenester;
    return tjenester;
}

} // namespace kvist
