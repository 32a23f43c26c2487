/*
 * Holds a design in memory and applies the designer's edits to it, keeping positions in whole
 * millimetres and converting to pixels only through TDesignerSkala at the current zoom. A
 * catalogue index identifies a field throughout: the same number selects its catalogue entry, its
 * state in the design's field list and its place in the drawing stack. SaetDesign and
 * RedigerDesign therefore resize the field list to the catalogue's length. Commands that write to
 * the design set the changed flag through gem or directly, and ignore a field index outside the
 * list. Elementer finally turns placed text fields into drawable elements in stack order.
 */
#include "layouts/designer_model.h"

#include <algorithm>

#include "foundation/comma_text.h"
#include "foundation/tables.h"
#include "layouts/design_samples.h"

namespace kvist {

namespace {

constexpr int kDesignerMaksFontStr = 1638;

// Takes 64 bits so that a caller can add a position and a distance without overflowing int before
// the result is limited.
int designerKlampMm(qint64 mm) {
    return int(std::clamp<qint64>(mm, -DesignerPositionGraense, DesignerPositionGraense));
}

// The flag of an item-list option (const or not, as the design).
template <typename DesignT>
auto& designerListeflag(DesignT& d, TDesignerModel::Listevalg valg) {
    using V = TDesignerModel::Listevalg;
    switch (valg) {
    case V::Linier: return d.linier;
    case V::Sum: return d.sum;
    case V::KolTitler: return d.kolTitler;
    case V::VareNr: return d.vareNrKol;
    case V::Placering: return d.locationKol;
    case V::Antal: return d.antalKol;
    case V::Enhed: return d.enhedKol;
    case V::Pris: return d.prisKol;
    case V::Rabat: return d.rabatKol;
    case V::Moms: return d.momsKol;
    case V::Beloeb: return d.beloebKol;
    case V::HideTextRows: return d.hideTextRows;
    case V::DecSep: break;
    }
    // DecSep leaves the switch and ends here, so every path returns a reference into the design,
    // which the toggling commands write through.
    return d.decSep;
}

} // namespace

int KlampetZoom(int zoom) { return std::clamp(zoom, DesignerZoomMin, DesignerZoomMax); }

// One percent sign is removed and the rest trimmed again, so "75 %" gives 75, while "75%%" fails
// to parse and gives -1. A number out of range is refused here, not moved to the nearest end as
// KlampetZoom does.
int LaesZoomTekst(const QString& tekst) {
    QString t = tekst.trimmed();
    if (t.endsWith(QLatin1Char('%'))) t.chop(1);
    bool ok = false;
    const int z = t.trimmed().toInt(&ok);
    return ok && z >= DesignerZoomMin && z <= DesignerZoomMax ? z : -1;
}

// The product is formed in 64 bits before dividing. At 96 ppi and zoom 60, 100 mm is 576000 /
// 2540, shown at pixel 226.
int TDesignerSkala::MmTilPx(int mm) const { return int(qint64(mm) * ppi * zoom / 2540); }

int TDesignerSkala::PxTilMm(int px) const {
    const qint64 n = qint64(ppi) * zoom;
    // Guards the division below against a zero scale.
    if (n <= 0) return 0;
    // With the same scale, pixel 226 gives 574040 / 5760 = 99 here; since 100 mm is also shown at
    // pixel 226, the check below returns 100.
    const int mm = int(qint64(px) * 2540 / n);
    // Both ways truncate, so the pixel a whole millimetre is shown at would read back one less: a
    // field dragged only sideways would creep up. The pixel of a millimetre reads back as it.
    if (px > 0 && MmTilPx(mm + 1) == px) return mm + 1;
    // Integer division truncates towards zero, so left of or above the paper's corner the
    // neighbour to try is one less.
    if (px < 0 && MmTilPx(mm - 1) == px) return mm - 1;
    return mm;
}

// Truncates and can reach 0 for a tiny font at low zoom; Elementer raises that to 1.
int TDesignerSkala::FontStr(int punkter) const { return punkter * zoom / 100; }

// Keeps the fraction, since a whole-pixel step would drift across the paper: 10 mm at 96 ppi and
// zoom 60 is about 22.68 pixels.
double TDesignerSkala::Gitter(int gridMm) const { return double(ppi) * zoom * gridMm / 2540.0; }

TDesignerModel::TDesignerModel(TDesignerTilstand tilstand, int ppi)
    : m_tilstand(tilstand), m_ppi(ppi > 0 ? ppi : 96), m_design(NytDesign(tilstand)) {
    // The stack starts in catalogue order and holds each index once. TilForgrund and TilBaggrund
    // only rotate it, so that stays true.
    for (int i = 0; i < int(Katalog().size()); ++i)
        m_stabel.push_back(i);
}

const std::vector<TFeltDef>& TDesignerModel::Katalog() const { return FeltKatalog(m_tilstand); }

void TDesignerModel::SaetDesign(TDesign d) {
    m_design = std::move(d);
    m_design.felter.resize(Katalog().size());
    const TDesignerSkala s = Skala();
    for (size_t i = 0; i < m_design.felter.size(); ++i) {
        TFeltTilstand& f = m_design.felter[i];
        // An unplaced text field at exactly 0,0 counts as having no position; a single non-zero
        // coordinate is enough to keep it.
        if (f.placeret || Katalog()[i].grafik || f.X != 0 || f.Y != 0) continue;
        f.X = s.PxTilMm(16);
        // At 96 ppi and zoom 60, index 2 waits at pixel 52, which reads back as 23 mm.
        f.Y = s.PxTilMm(22 * int(i) + 8);
    }
    // Cleared last, so the waiting positions filled in above do not count as an edit.
    m_aendret = false;
    m_valgt = -1;
}

std::pair<int, int> TDesignerModel::PapirMm() const {
    // A paper number outside the table takes the nearest end entry instead of reading past it.
    const int i = std::clamp(m_design.papir, 0, AntalPapirStoerrelser - 1);
    const PapirStoerrelse p = PapirStoerrelser[size_t(i)];
    return m_design.retning == 1 ? std::pair{p.hoejde, p.bredde} : std::pair{p.bredde, p.hoejde};
}

void TDesignerModel::Vaelg(int felt) { m_valgt = gyldig(felt) && m_design.felter[size_t(felt)].placeret ? felt : -1; }

int TDesignerModel::NaesteFelt(int retning) const {
    const int n = int(m_design.felter.size());
    if (n == 0) return -1;
    // With nothing selected, forward starts at -1 so the first step lands on field 0, and backward
    // starts at 0 so it lands on the last field.
    int i = m_valgt < 0 ? (retning > 0 ? -1 : 0) : m_valgt;
    for (int trin = 0; trin < n; ++trin) {
        // The second modulo is needed because % can be negative in C++: with 5 fields, stepping
        // back from 0 gives -1, then 4. After n steps the search is back at the selection, which
        // is returned if it is the only placed field.
        i = ((i + retning) % n + n) % n;
        if (m_design.felter[size_t(i)].placeret) return i;
    }
    return -1;
}

void TDesignerModel::gem() { m_aendret = true; }

void TDesignerModel::Flyt(int i, int xMm, int yMm) {
    if (!gyldig(i)) return;
    const int x = designerKlampMm(xMm), y = designerKlampMm(yMm);
    // Compared after limiting, so pushing a field further against the limit does not mark a
    // change.
    if (felt(i).X == x && felt(i).Y == y) return;
    gem();
    felt(i).X = x;
    felt(i).Y = y;
}

void TDesignerModel::FlytMed(int i, int dxMm, int dyMm) {
    if (!gyldig(i)) return;
    Flyt(i, designerKlampMm(qint64(felt(i).X) + dxMm), designerKlampMm(qint64(felt(i).Y) + dyMm));
}

void TDesignerModel::BegyndTraek(int i) {
    if (!gyldig(i)) return;
    gem();
}

void TDesignerModel::TraekTil(int i, int pxX, int pxY) {
    if (!gyldig(i)) return;
    const TDesignerSkala s = Skala();
    // The position is set from the pixel itself, not added to the previous one, so rounding does
    // not build up during a drag.
    felt(i).X = designerKlampMm(s.PxTilMm(pxX));
    felt(i).Y = designerKlampMm(s.PxTilMm(pxY));
    m_aendret = true;
}

bool TDesignerModel::SaetFontStr(int i, const QString& tekst) {
    if (!gyldig(i)) return false;
    bool ok = false;
    const int s = tekst.trimmed().toInt(&ok);
    if (!ok || s < 1 || s > kDesignerMaksFontStr) return false;
    if (felt(i).FontStr != s) {
        gem();
        felt(i).FontStr = s;
    }
    // Entering the size the field already has is accepted too, but marks no change.
    return true;
}

void TDesignerModel::SaetFontNavn(int i, const QString& navn) {
    if (!gyldig(i) || felt(i).FontNavn == navn) return;
    gem();
    felt(i).FontNavn = navn;
}

void TDesignerModel::SkiftStil(int i, Stil stil) {
    if (!gyldig(i)) return;
    gem();
    TFeltTilstand& f = felt(i);
    bool& b = stil == Stil::Fed ? f.FontFed : stil == Stil::Kursiv ? f.FontKur : f.FontUnd;
    b = !b;
}

void TDesignerModel::SaetFarve(int i, qint32 farve) {
    if (!gyldig(i) || felt(i).Farve == farve) return;
    gem();
    felt(i).Farve = farve;
}

void TDesignerModel::Placer(int i, bool vis) {
    if (!gyldig(i) || felt(i).placeret == vis) return;
    gem();
    TFeltTilstand& f = felt(i);
    f.placeret = vis;
    // Pictures keep their position. For text, a coordinate equal to the paper's size or negative
    // is left alone.
    if (vis && GrafikNr(i) < 0) {
        const auto [b, h] = PapirMm();
        if (f.X > b) f.X = 0;
        if (f.Y > h) f.Y = 0;
    }
    // Keeps the rule of Vaelg that a hidden field cannot stay selected.
    if (!vis && m_valgt == i) m_valgt = -1;
}

int TDesignerModel::GrafikNr(int i) const {
    if (!gyldig(i) || !Katalog()[size_t(i)].grafik) return -1;
    int nr = 0;
    for (int j = 0; j < i; ++j)
        if (Katalog()[size_t(j)].grafik) ++nr;
    // The slot is the number of picture fields before this one in the catalogue; a fourth would
    // have no slot and gets -1.
    return nr < 3 ? nr : -1;
}

void TDesignerModel::TilForgrund(int i) {
    const auto it = std::find(m_stabel.begin(), m_stabel.end(), i);
    // Moves the field to the end and keeps the others' order: 0,1,2,3 with field 1 becomes
    // 0,2,3,1.
    if (it != m_stabel.end()) std::rotate(it, it + 1, m_stabel.end());
}

void TDesignerModel::TilBaggrund(int i) {
    const auto it = std::find(m_stabel.begin(), m_stabel.end(), i);
    // The mirror case: 0,1,2,3 with field 2 becomes 2,0,1,3.
    if (it != m_stabel.end()) std::rotate(m_stabel.begin(), it, it + 1);
}

bool TDesignerModel::LaeggesBagest(int i) const {
    if (!gyldig(i)) return false;
    return GrafikNr(i) >= 0 || FastTekstNr(i) > 0 || Katalog()[size_t(i)].noegle == QLatin1String("Vareliste");
}

void TDesignerModel::SaetGrafik(int i, const QString& sti) {
    const int g = GrafikNr(i);
    if (g < 0 || m_design.grafik[size_t(g)].sti == sti) return;
    gem();
    m_design.grafik[size_t(g)].sti = sti;
}

void TDesignerModel::SaetGrafikProcent(int i, int procent) {
    const int g = GrafikNr(i);
    if (g < 0 || procent < 1 || m_design.grafik[size_t(g)].procent == procent) return;
    gem();
    m_design.grafik[size_t(g)].procent = procent;
}

bool TDesignerModel::Listeflag(const TDesign& d, Listevalg valg) {
    return designerListeflag(d, valg);
}

void TDesignerModel::SkiftListevalg(Listevalg valg) {
    gem();
    bool& b = designerListeflag(m_design, valg);
    b = !b;
}

void TDesignerModel::SkiftFeltflag(int i, Feltflag flag) {
    if (!gyldig(i)) return;
    gem();
    TFeltTilstand& f = felt(i);
    bool& b = flag == Feltflag::Gentag ? f.Gentag : flag == Feltflag::ExclText ? f.ExclText : f.FixRightEdge;
    b = !b;
}

int TDesignerModel::FastTekstFelt(int nr) const {
    return nr >= 1 && nr <= 5 ? FeltIndeks(m_tilstand, QStringLiteral("Fasttekst%1").arg(nr)) : -1;
}

QSize TDesignerModel::Boks(int i) const {
    if (!gyldig(i) || size_t(i) >= Katalog().size() || GrafikNr(i) >= 0) return {};
    const QString& noegle = Katalog()[size_t(i)].noegle;
    const bool tabel = noegle == QLatin1String("Vareliste") || noegle == QLatin1String("Kontoudtog");
    if (!tabel && FastTekstNr(i) == 0) return {};
    const QSize s = StorBoksStoerrelse(m_design, Skala().MmTilPx(m_design.felter[size_t(i)].X), m_ppi, m_zoom);
    // A box pushed to or beyond the right margin has no width left: it then takes its text's, so
    // it can still be seen, found and moved back.
    return {s.width(), tabel ? s.height() : 0};
}

int TDesignerModel::FastTekstNr(int i) const {
    // FastTekstFelt gives -1 for a text the mode lacks, so without the i >= 0 test an index of -1
    // would match it.
    for (int nr = 1; nr <= 5; ++nr)
        if (i >= 0 && FastTekstFelt(nr) == i) return nr;
    return 0;
}

void TDesignerModel::SaetFastTekster(int nr, const QStringList& kommatekster) {
    const int i = FastTekstFelt(nr);
    if (!gyldig(i)) return;
    // Starts false for a hidden field, so placing it counts as a change even when the texts are
    // equal.
    bool ens = felt(i).placeret;
    for (int n = 0; n < kommatekster.size() && ens; ++n)
        ens = FastTekst(m_design, nr, n) == kommatekster[n];
    if (ens) return;
    gem();
    for (int n = 0; n < kommatekster.size(); ++n)
        SaetFastTekst(m_design, nr, n, kommatekster[n]);
    felt(i).placeret = true;
    const auto [b, h] = PapirMm();
    if (felt(i).X > b) felt(i).X = 0;
    if (felt(i).Y > h) felt(i).Y = 0;
}

void TDesignerModel::SaetEtiketafstand(int vandretMm, int lodretMm) {
    // Limited before comparing with the stored strings, so 2500 is compared and stored as "2000".
    const QString v = QString::number(designerKlampMm(vandretMm)), l = QString::number(designerKlampMm(lodretMm));
    if (m_design.horisontalAfst == v && m_design.vertikalAfst == l) return;
    gem();
    m_design.horisontalAfst = v;
    m_design.vertikalAfst = l;
}

void TDesignerModel::AnvendFeltetiketter(bool til) {
    gem();
    m_design.etiket = til;
    // Overwrites any exclusion chosen for a single field with SkiftFeltflag.
    for (TFeltTilstand& f : m_design.felter)
        f.ExclText = !til;
}

bool TDesignerModel::RedigerDesign(const std::function<bool(TDesign&)>& rediger) {
    // The callback edits the live design, so this copy is what a refusal restores; the changed
    // flag then keeps its earlier value.
    TDesign foer = m_design;
    if (!rediger(m_design)) {
        m_design = std::move(foer);
        return false;
    }
    m_design.felter.resize(Katalog().size());
    m_aendret = true;
    return true;
}

QList<TDesignElement> TDesignerModel::Elementer(const IndholdFn& indhold) const {
    QList<TDesignElement> ud;
    const TDesignerSkala s = Skala();
    const std::vector<TFeltDef>& k = Katalog();
    // The list comes out back to front, so later elements are drawn over earlier ones.
    for (const int i : m_stabel) {
        if (i >= int(m_design.felter.size()) || i >= int(k.size())) continue;
        const TFeltTilstand& f = m_design.felter[size_t(i)];
        if (!f.placeret || k[size_t(i)].grafik) continue;
        TDesignElement e;
        e.Kode = i;
        e.X = s.MmTilPx(f.X);
        e.Y = s.MmTilPx(f.Y);
        e.FontNavn = f.FontNavn;
        e.FontStr = std::max(1, s.FontStr(f.FontStr));
        e.FontFed = f.FontFed;
        e.FontKur = f.FontKur;
        e.FontUnd = f.FontUnd;
        e.Farve = f.Farve;
        e.Gentag = f.Gentag;
        e.ExclText = f.ExclText;
        e.Tekst = SkrivKommatekst(indhold ? indhold(m_design, i) : QStringList{k[size_t(i)].noegle});
        ud << e;
    }
    return ud;
}

} // namespace kvist
