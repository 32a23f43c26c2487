#pragma once

// The layout designer's engine without widgets: the design being edited, the zoom and grid, the
// selected field, the editing commands (place, move, size, fonts, colours, pictures), and the zoomed element list the paper is drawn from. The window (forms/frm_designer.h)
// turns mouse and keys into these commands and draws the elements through the output engine's own
// text drawing, so the paper shows what prints.

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "foundation/design_element.h"
#include "layouts/layout_file.h"

namespace kvist {

inline constexpr int DesignerZoomMin = 30;
inline constexpr int DesignerZoomMax = 200;
inline constexpr int DesignerZoomStandard = 60;
// Field positions are kept within this many millimetres either side of the paper's corner.
inline constexpr int DesignerPositionGraense = 2000;

// A stored zoom within 30-200 % (0, negative or far too large values are brought to the nearest end).
int KlampetZoom(int zoom);
// A zoom typed in the zoom box ("75" or "75%"): the percent, or -1 when it is no whole number
// within 30-200.
int LaesZoomTekst(const QString& tekst);

// The screen geometry of the paper at a zoom: m mm are m × ppi × zoom / 2540 pixels (truncated),
// p pixels read back as p × 2540 / (ppi × zoom) mm (truncated), except that the pixel a whole
// millimetre is shown at reads back as that millimetre; a font of s points is shown at
// s × zoom / 100 points.
struct TDesignerSkala {
    int ppi = 96;
    int zoom = 100;
    int MmTilPx(int mm) const;
    int PxTilMm(int px) const;
    int FontStr(int punkter) const;
    double Gitter(int gridMm) const;
};

class TDesignerModel {
public:
    // The content a field box shows (its sample, or its name); the default shows the field's key.
    using IndholdFn = std::function<QStringList(const TDesign& d, int felt)>;

    TDesignerModel(TDesignerTilstand tilstand, int ppi);

    const TDesign& Design() const { return m_design; }
    TDesignerTilstand Tilstand() const { return m_tilstand; }
    const std::vector<TFeltDef>& Katalog() const;
    // A design just loaded, started or saved: unchanged, with nothing selected.
    // A text field that no layout placed and that has no position waits where the designer first
    // put its box, 16 pixels from the paper's left edge and 22 × its index + 8 from its top at the
    // zoom in use, for when it is placed.
    void SaetDesign(TDesign d);
    void SaetFilnavn(const QString& fil) { m_design.filnavn = fil; }

    TDesignerSkala Skala() const { return {m_ppi, m_zoom}; }
    int Zoom() const { return m_zoom; }
    void SaetZoom(int zoom) { m_zoom = KlampetZoom(zoom); }
    int GridMm() const { return m_gridMm; }
    void SaetGridMm(int mm) { m_gridMm = mm > 0 ? mm : 10; }
    // The paper (width, height) in millimetres: the paper table's size, swapped for landscape.
    std::pair<int, int> PapirMm() const;

    bool Aendret() const { return m_aendret; }
    void SaetUaendret() { m_aendret = false; }

    // The selected field (catalogue index), -1 for none. Only placed fields can be selected.
    int Valgt() const { return m_valgt; }
    void Vaelg(int felt);
    // The next (retning +1) or previous (-1) placed field from the selection, going round.
    int NaesteFelt(int retning) const;

    // Editing commands. Each marks the design changed; a command that changes nothing marks
    // nothing. Positions are kept within ±2000 mm.
    void Flyt(int felt, int xMm, int yMm);
    void FlytMed(int felt, int dxMm, int dyMm);
    // A drag, from BegyndTraek to the last TraekTil: the field's top-left goes to
    // the pixel position, read back as whole (truncated) millimetres.
    void BegyndTraek(int felt);
    void TraekTil(int felt, int pxX, int pxY);
    // A font size typed or chosen: stored when it is a whole number from 1 to 1638, else ignored
    // (false).
    bool SaetFontStr(int felt, const QString& tekst);
    void SaetFontNavn(int felt, const QString& navn);
    enum class Stil { Fed, Kursiv, Understreget };
    void SkiftStil(int felt, Stil stil);
    void SaetFarve(int felt, qint32 farve); // 0x00BBGGRR
    // Shows (places) or hides a field. A text field shown while its position lies beyond the paper
    // is brought to 0 in that direction.
    void Placer(int felt, bool vis);
    // A picture field's file (path stored only; the caller checked it) and its size in percent.
    void SaetGrafik(int felt, const QString& sti);
    void SaetGrafikProcent(int felt, int procent);
    // The item-list options and columns the field pop-up toggles.
    enum class Listevalg {
        Linier, Sum, KolTitler, VareNr, Placering, Antal, Enhed, Pris, Rabat, Moms, Beloeb, HideTextRows, DecSep
    };
    static bool Listeflag(const TDesign& d, Listevalg valg);
    void SkiftListevalg(Listevalg valg);
    // A field's own flags: repeat on every page, print without its field label, fixed right edge.
    enum class Feltflag { Gentag, ExclText, FixRightEdge };
    void SkiftFeltflag(int felt, Feltflag flag);
    // Fixed text nr (1-5): the comma text of each language by its index (an empty one removes the
    // language's text; languages beyond the list keep theirs). The field "Fast tekst <nr>" is
    // placed. Nothing is recorded when neither text nor placement changes.
    void SaetFastTekster(int nr, const QStringList& kommatekster);
    // The catalogue index of "Fast tekst <nr>", -1 when the mode has none.
    int FastTekstFelt(int nr) const;
    // The fixed-text number (1-5) of a catalogue field, 0 for any other field.
    int FastTekstNr(int felt) const;
    // Label sheets: the distances from one label to the next, millimetres as typed.
    void SaetEtiketafstand(int vandretMm, int lodretMm);
    // "Anvend feltetiketter": the design's label option, and every field's label exclusion set to
    // its opposite (off: every field without its label).
    void AnvendFeltetiketter(bool til);

    // An edit of the whole design (the properties dialog): rediger changes the design in place and
    // gives whether the change is kept; when not, the design is put back.
    bool RedigerDesign(const std::function<bool(TDesign&)>& rediger);

    // The picture slot (0-2) of a field, -1 for a text field.
    int GrafikNr(int felt) const;

    // How the text fields lie on the paper, back to front (catalogue indices): a field pressed on
    // comes to the front; a large field let go goes to the back, so the fields lying on it can be
    // reached. Kept for the window's life, whatever design it shows. Pictures lie behind them all.
    const std::vector<int>& Stabel() const { return m_stabel; }
    void TilForgrund(int felt);
    void TilBaggrund(int felt);
    // Whether a field goes to the back when let go: the item list, a fixed text or a picture.
    bool LaeggesBagest(int felt) const;
    // The box a text field is drawn in on the paper, pixels at the zoom: the item list and the
    // statement are as wide as the paper less their left position less the right margin and a
    // fifth of the paper's height high; a fixed text is as wide, its height its text's. A side of
    // 0 (any other field) follows the field's text.
    QSize Boks(int felt) const;

    // The placed text fields as the paper draws them: screen pixels and zoomed font sizes. Each
    // element's Kode is its catalogue index.
    QList<TDesignElement> Elementer(const IndholdFn& indhold = {}) const;

private:
    void gem();
    TFeltTilstand& felt(int i) { return m_design.felter[size_t(i)]; }
    bool gyldig(int i) const { return i >= 0 && size_t(i) < m_design.felter.size(); }

    TDesignerTilstand m_tilstand;
    int m_ppi;
    int m_zoom = DesignerZoomStandard;
    int m_gridMm = 10;
    TDesign m_design;
    bool m_aendret = false;
    int m_valgt = -1;
    std::vector<int> m_stabel;
};

} // namespace kvist
