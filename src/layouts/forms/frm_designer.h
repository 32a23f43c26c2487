#pragma once

// The layout designer: document forms (".fds") and label sheets (".etk") designed with the mouse
// and the keyboard on a paper shown true to scale. The editing itself is the engine's
// (layouts/designer_model.h); this window turns clicks, drags and keys into its commands.

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/krog.h"
#include "layouts/design_samples.h"
#include "layouts/designer_model.h"
#include "layouts/designer_paper.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QToolButton;
class QWidget;

namespace kvist {

class RegnskabsEgenskaber;
class TDesignerPapir;
class TfrmDesignEgensk;

class TfrmDesigner : public QDialog {
    Q_OBJECT
public:
    // The file dialogs: the chosen file, or empty on Cancel. Tests put their own in place.
    using FilDialogFn = std::function<QString(QWidget* parent, bool gem, const QString& mappe, const QString& filter)>;
    static FilDialogFn SaetFilDialog(FilDialogFn fn);

    TfrmDesigner(TDesignerTilstand tilstand, QWidget* parent = nullptr);
    ~TfrmDesigner() override;

    // What the designer asks of the main window. An unset hook greys its command; a call of an
    // unset hook fails loudly (Krog).
    struct TKroge {
        // A sample of the saved design through the output engine (the main window's documents and
        // dialogs): the design's name (its file without folder and extension) and its kind.
        Krog<void(const QString& designnavn, int bilagType)> UdskrivProeve;
        // The set's properties on their company-data page; true after OK (the company samples are
        // then drawn anew). Greys "Firmaoplysninger...".
        Krog<bool()> VisFirmaoplysninger;
        // The program's help on a topic. Greys "Hjælp".
        Krog<void(int emne)> VisHjaelp;
    };
    TKroge Kroge;
    // The content a field box shows: the samples of the design from the labels of the first
    // language and the set's company data; tests may put their own.
    TDesignerModel::IndholdFn Indhold;
    // The open set's company data and the base currency for the samples (none: empty samples).
    void SaetSaettetsData(const RegnskabsEgenskaber* egenskaber, const QString& basisValuta);

    TDesignerModel& Model() { return m_model; }
    // Starts a new design from standard layout nr (1-15).
    void NytDesign(int nr);
    // Opens a layout file; false (the user told) when it cannot be read.
    bool AabnDesign(const QString& fil);
    // "Gem": false when nothing was written (the user cancelled the name, or the write failed).
    bool GemDesign();
    bool GemDesignSom();
    // The close/replace question: IDYES, IDNO or IDCANCEL; IDNO at once when nothing changed.
    int GemAendringer();
    // Applies a zoom typed or chosen ("75" or "75%"); a value outside 30-200 is refused with the
    // message and the box shows the zoom in use again. False when refused.
    bool AnvendZoom(const QString& tekst);
    // Selects a field (catalogue index) and fills the edits from it.
    void VaelgFelt(int felt);
    // Refreshes everything shown from the engine (after a command).
    void Opdater();
    QString Titel() const;
    // Fixed text nr (1-5) in the fixed-text dialog, one text per document language; OK places the
    // field.
    void RedigerFastTekst(int nr);

    void done(int r) override;

private:
    friend class TDesignerPapir;
    // The file dialog in use (SaetFilDialog's).
    static FilDialogFn& filDialog();
    // The grid sizes offered, in mm.
    static constexpr std::array<int, 6> kGitterMm{3, 4, 5, 6, 8, 10};
    // Building the window (frm_designer_bygning.cpp): the actions and what they do, the menus,
    // pop-ups, tool bar, font row and control panel.
    void opretHandlinger();
    void opretVaerktoej();
    void opretMenulinje();
    void opretPopmenuer();
    void opretVaerktoejslinje();
    void opretSkriftpanel();
    void gitterMenu(QMenu* menu, const char* format);
    void opretKontrolpanel();
    void indlaesIndstillinger();
    void gemIndstillinger();
    // Makes d the design edited: the printer in use taken over, its pictures read.
    void tagDesign(TDesign d);
    // Writes the design under the file name it has and shows it saved; false, with the fault
    // shown, when the file cannot be written.
    bool skrivDesign();
    void fyldFeltliste();
    void fyldRedigering();
    void opdaterStatus();
    void opdaterHandlinger();
    void laesGrafik(int felt, const QString& sti);
    const QImage* grafikBillede(int nr);
    QString fuldSti(const QString& sti) const;
    // The folder the picture dialog starts in.
    QString grafikMappe() const;
    void visEgenskaber(int side);
    void saetGitter(int mm);
    // The field pop-up (over the selected field) or the paper pop-up, at a global position.
    void visPopup(bool felt, QPoint global);
    void forberedFeltmenu();
    void opdaterFelthandlinger();
    // Before labelled samples: a short label list is told and the label editor opened to update it.
    void sikrEtiketter();
    void laesTekster();
    // The open set's payment-ID and payment-account choices (none known: the first of each).
    TSaetBetaling saettetsBetaling() const;

    TDesignerModel m_model;
    bool m_fylder = false;
    std::array<QImage, 3> m_billeder;
    std::array<QString, 3> m_billedSti;
    // The program's icon, shown for a picture that is missing or unreadable.
    QImage m_ikon;

    QAction* actAabn = nullptr;
    QAction* actGem = nullptr;
    QAction* actGemSom = nullptr;
    QAction* actUdskriv = nullptr;
    QAction* actLuk = nullptr;
    QAction* actJuster = nullptr;
    QAction* actGitter = nullptr;
    QAction* actPanel = nullptr;
    QAction* actGrafiksti = nullptr;
    QAction* actGrafikfil = nullptr;
    QAction* actFed = nullptr;
    QAction* actKursiv = nullptr;
    QAction* actUnderstreget = nullptr;
    QAction* actFarve = nullptr;
    QAction* actSletFelt = nullptr;
    QAction* actEgenskaber = nullptr;
    QAction* actFirmaOpl = nullptr;
    QAction* actHjaelp = nullptr;
    QAction* actRediger = nullptr;
    std::array<QAction*, 5> actFastTekst{};
    QAction* actGentag = nullptr;
    QAction* actExcludeText = nullptr;
    QAction* actFixRightEdge = nullptr;
    QAction* actLinjer = nullptr;
    QAction* actInklSum = nullptr;
    QAction* actInklKolTitler = nullptr;
    QAction* actDecSep = nullptr;
    // The eight item-list columns in their menu order, with the option each toggles.
    std::vector<std::pair<QAction*, TDesignerModel::Listevalg>> m_kolonneHandlinger;
    QAction* actRedEtiketter = nullptr;
    QAction* actRedFakKolTitler = nullptr;
    QAction* actRedKontoudtogKol = nullptr;
    QMenu* popFelt = nullptr;
    QMenu* popPapir = nullptr;
    QMenu* mnuKolonner = nullptr;
    bool m_etiketterLaest = false;
    TfrmDesignEgensk* m_egenskaber = nullptr;
    TProeveKilde m_proeve;
    QMenu* popNy = nullptr;
    QComboBox* cmbSkrift = nullptr;
    QComboBox* cmbSkriftStr = nullptr;
    QComboBox* cmbZoom = nullptr;
    QWidget* panGrafik = nullptr;
    QLineEdit* txtGrafik = nullptr;
    QWidget* panKontrol = nullptr;
    QListWidget* clbFelt = nullptr;
    QCheckBox* chkEtiket = nullptr;
    QWidget* panEtiket = nullptr;
    QSpinBox* txtHorisontal = nullptr;
    QSpinBox* txtVertikal = nullptr;
    QSpinBox* txtVenstre = nullptr;
    QSpinBox* txtTop = nullptr;
    QScrollArea* sclPapir = nullptr;
    TDesignerPapir* papPapir = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 3> m_statusfelter{};
};

// The paper: white, with its shadow and grid dots, every placed field drawn through the output
// engine's text drawing at the zoom, the selection highlighted. Mouse drags and arrow keys move
// the selected field.
class TDesignerPapir : public QWidget {
    Q_OBJECT
public:
    explicit TDesignerPapir(TfrmDesigner& vindue);

    bool VisGitter = false;
    // Recomputes the size from the paper and the zoom.
    void Tilpas();
    // The rectangle a field takes on the paper (pixels); empty for a field not placed.
    QRect FeltRekt(int felt) const;
    // The field whose box lies under a point, the topmost (last drawn) first; -1 for none.
    int FeltVed(QPoint p) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    TfrmDesigner& m_v;
    mutable QList<std::pair<int, QRect>> m_rekter; // from the last drawing
    TFeltTekstCache m_tekster;                     // the boxes' texts, laid out once
    int m_traek = -1;
    bool m_traekker = false;
    QPoint m_greb;
    QPoint m_start;
};

// Opens the designer modally in its mode (the main window's two launchers).
void VisDesigner(TDesignerTilstand tilstand, QWidget* parent,
                 const std::function<void(const QString&, int)>& udskrivProeve = {});

} // namespace kvist
