// Building the layout designer: its actions and what they do, the menu bar, the pop-ups of a
// field and of the paper, the tool bar, the font and zoom row and the control panel.
#include "layouts/forms/frm_designer.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include <tuple>

#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "layouts/design_texts.h"
#include "layouts/designer_texts.h"
#include "layouts/forms/frm_tekster.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"

namespace kvist {

namespace {

// A field's colour as the layout file stores it (blue, green, red from the high byte down).
QColor designerFarve(qint32 bgr) {
    // The cast to unsigned keeps the shifts free of a sign bit, and each mask drops what lies
    // above its byte, so the highest byte has no effect. A stored 0x0080FF gives red 255, green
    // 128 and blue 0. The handler of actFarve packs a chosen colour the opposite way and must keep
    // the same byte order.
    const quint32 c = quint32(bgr);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

// Must run before opretVaerktoej, which puts these action pointers straight into the menus, the
// tool bar and the font row. The handlers look up panKontrol, panGrafik, txtGrafik and papPapir
// only when an action fires, so those widgets may be built later, but they must exist before the
// first action is triggered or toggled.
void TfrmDesigner::opretHandlinger() {
    auto ny = [this](const char* navn, const QString& tekst, const QKeySequence& genvej = {}) {
        return vindueshandling(this, navn, tekst, genvej);
    };
    actAabn = ny("actAabn", QStringLiteral("Åbn..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    actGem = ny("actGem", QStringLiteral("Gem"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actGemSom = ny("actGemSom", QStringLiteral("Gem som..."));
    actUdskriv = ny("actUdskriv", QStringLiteral("Udskriv"), QKeySequence(Qt::CTRL | Qt::Key_P));
    actLuk = ny("actLuk", QStringLiteral("Luk"), QKeySequence(Qt::Key_Escape));
    actJuster = ny("actJuster", QStringLiteral("Juster felter"), QKeySequence(Qt::CTRL | Qt::Key_J));
    actGitter = ny("actGitter", QStringLiteral("Gitter"), QKeySequence(Qt::CTRL | Qt::Key_G));
    actGitter->setCheckable(true);
    actPanel = ny("actPanel", QStringLiteral("Kontrolpanel"));
    actPanel->setCheckable(true);
    actGrafiksti = ny("actGrafiksti", QStringLiteral("Grafiksti"), QKeySequence(Qt::CTRL | Qt::Key_B));
    actGrafiksti->setCheckable(true);
    actGrafikfil = ny("actGrafikfil", QStringLiteral("Grafikfil..."));
    actFed = ny("actFed", QStringLiteral("Fed"), QKeySequence(Qt::CTRL | Qt::Key_F));
    actKursiv = ny("actKursiv", QStringLiteral("Kursiv"), QKeySequence(Qt::CTRL | Qt::Key_K));
    actUnderstreget = ny("actUnderstreget", QStringLiteral("Understreget"), QKeySequence(Qt::CTRL | Qt::Key_U));
    for (QAction* a : {actFed, actKursiv, actUnderstreget})
        a->setCheckable(true);
    actFarve = ny("actFarve", QStringLiteral("Farve..."));
    actSletFelt = ny("actSletFelt", QStringLiteral("Slet felt"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actEgenskaber = ny("actEgenskaber", QStringLiteral("Egenskaber"));
    actFirmaOpl = ny("actFirmaOpl", QStringLiteral("Firmaoplysninger..."));
    actHjaelp = ny("actHjaelp", QStringLiteral("Hjælp"), QKeySequence(Qt::Key_F1));
    actRediger = ny("actRediger", QStringLiteral("Rediger..."), QKeySequence(Qt::CTRL | Qt::Key_E));
    for (int nr = 1; nr <= 5; ++nr) {
        // The byte array has to be a named variable, since constData() points into it and must
        // stay valid through the call to ny.
        const QByteArray navn = QStringLiteral("actFastTekst%1").arg(nr).toLatin1();
        // The texts are numbered from 1 but the array from 0: number 3 becomes actFastTekst3 at
        // index 2, and its handler calls RedigerFastTekst(3).
        actFastTekst[size_t(nr - 1)] = ny(navn.constData(), QStringLiteral("Fast tekst %1...").arg(nr));
        connect(actFastTekst[size_t(nr - 1)], &QAction::triggered, this, [this, nr] { RedigerFastTekst(nr); });
    }
    actGentag = ny("actGentag", QStringLiteral("Gentag på alle sider"));
    actExcludeText = ny("actExcludeText", QStringLiteral("Ekskluder tekst"));
    actFixRightEdge = ny("actFixRightEdge", QStringLiteral("Fastsætte højre kant"));
    actLinjer = ny("actLinjer", txt::LinjerMellemTitelListeSum());
    actInklSum = ny("actInklSum", txt::SammentaellingNettoMomsBrutto());
    actInklKolTitler = ny("actInklKolTitler", QStringLiteral("Kolonnetitler"));
    actDecSep = ny("actDecSep", txt::ErstatDecimalseparator());
    using V = TDesignerModel::Listevalg;
    // The table order is also the order of the entries in the Kolonner sub-menu, which
    // opretPopmenuer fills from m_kolonneHandlinger. Keeping each action with its Listevalg lets
    // the later loops make them checkable and connect them without naming them again. The texts go
    // through fromUtf8 because "Beløb" has a letter outside ASCII.
    for (const auto& [navn, tekst, valg] :
         {std::tuple{"actVareNrKol", "Varenummer", V::VareNr}, std::tuple{"actLocationKol", "Placering", V::Placering},
          std::tuple{"actQuantityKol", "Antal", V::Antal}, std::tuple{"actUnitKol", "Enhed", V::Enhed},
          std::tuple{"actPrisKol", "Pris", V::Pris}, std::tuple{"actRabatKol", "Rabat", V::Rabat},
          std::tuple{"actMomsKol", "Moms", V::Moms}, std::tuple{"actBeloebsKol", "Beløb", V::Beloeb}})
        m_kolonneHandlinger.emplace_back(ny(navn, QString::fromUtf8(tekst)), valg);
    actRedEtiketter = ny("actRedEtiketter", QStringLiteral("Feltetiketter..."));
    actRedFakKolTitler = ny("actRedFakKolTitler", txt::KolonnetitlerFaktura());
    actRedKontoudtogKol = ny("actRedKontoudtogKol", txt::KolonnetitlerKontoudtog());
    for (QAction* a : {actGentag, actExcludeText, actFixRightEdge, actLinjer, actInklSum, actInklKolTitler, actDecSep})
        a->setCheckable(true);
    for (const auto& [a, valg] : m_kolonneHandlinger)
        a->setCheckable(true);
    // Only an action without a tip of its own is changed. The dots are removed from a copy, so the
    // menu entry stays "Åbn..." while its tip becomes "Åbn".
    for (QAction* a : actions())
        if (a->toolTip().isEmpty() || a->toolTip() == a->text()) a->setToolTip(QString(a->text()).remove(QStringLiteral("...")));

    connect(actAabn, &QAction::triggered, this, [this] {
        const int svar = GemAendringer();
        // Cancel keeps the current design, and so does a yes whose saving fails, as going on would
        // lose the changes. Any other answer goes on without saving. The entries of popNy ask in
        // the same way before they start a new design.
        if (svar == IDCANCEL || (svar == IDYES && !GemDesign())) return;
        const bool etk = m_model.Tilstand() == TDesignerTilstand::Etiketark;
        // The design's kind decides both the extension and the description in the filter, so a
        // label sheet is offered only *.etk files and a form only *.fds files.
        const QString ext = etk ? QStringLiteral(".etk") : QStringLiteral(".fds");
        const QString filter = QStringLiteral("%1 %2 (*%3)")
                                   .arg(QStringLiteral("Kvistborg"), etk ? txt::Etiketdesign() : txt::Formulardesign(), ext);
        const QString fil = filDialog()(this, false, globals().FormularMappe, filter);
        // An empty name means that no file was chosen, and the current design then stays open.
        if (!fil.isEmpty()) AabnDesign(fil);
    });
    connect(actGem, &QAction::triggered, this, [this] { GemDesign(); });
    connect(actGemSom, &QAction::triggered, this, [this] { GemDesignSom(); });
    connect(actUdskriv, &QAction::triggered, this, [this] {
        // The trial print is handed only the file's base name and the document type, not the
        // model, so changes not yet saved could not reach it. completeBaseName cuts at the last
        // dot only: "faktura.ny.fds" gives "faktura.ny".
        if (m_model.Aendret()) {
            VisBesked(txt::SkalGemmesFoerUdskrift(), txt::GemFormular(), MB_OK | MB_ICONINFORMATION);
            return;
        }
        Kroge.UdskrivProeve(QFileInfo(m_model.Design().filnavn).completeBaseName(), m_model.Design().bilagType);
    });
    connect(actLuk, &QAction::triggered, this, &QDialog::reject);
    connect(actJuster, &QAction::triggered, this, [this] { Opdater(); });
    // toggled is used rather than triggered because it also fires when code calls setChecked. The
    // view thus follows the check mark whoever sets it; the close button of the control panel
    // relies on this for actPanel.
    connect(actGitter, &QAction::toggled, this, [this](bool til) {
        papPapir->VisGitter = til;
        papPapir->update();
    });
    connect(actPanel, &QAction::toggled, this, [this](bool til) { panKontrol->setVisible(til); });
    connect(actGrafiksti, &QAction::toggled, this, [this](bool til) { panGrafik->setVisible(til); });
    connect(actGrafikfil, &QAction::triggered, this, [this] {
        const int v = m_model.Valgt();
        // GrafikNr is negative for a field that is not a picture, so the file dialog opens only
        // for a selected picture.
        if (m_model.GrafikNr(v) < 0) return;
        const QString fil = filDialog()(this, false, grafikMappe(),
                                                QStringLiteral("Grafik (*.bmp *.jpg *.jpeg *.png *.gif)"));
        // The path is not loaded here. Setting the text fires the textChanged handler in
        // opretSkriftpanel, which reports the edit as finished when the box lacks focus, and that
        // handler loads the picture.
        if (!fil.isEmpty()) txtGrafik->setText(fil);
    });
    // Connects one style action to the model. The inner lambda copies s, since it runs long after
    // this helper has returned, and it asks for the selection each time it is triggered. Nothing
    // happens without a selection or for a picture, which has no font style.
    auto stil = [this](QAction* a, TDesignerModel::Stil s) {
        connect(a, &QAction::triggered, this, [this, s] {
            if (m_model.Valgt() < 0 || m_model.GrafikNr(m_model.Valgt()) >= 0) return;
            m_model.SkiftStil(m_model.Valgt(), s);
            Opdater();
        });
    };
    stil(actFed, TDesignerModel::Stil::Fed);
    stil(actKursiv, TDesignerModel::Stil::Kursiv);
    stil(actUnderstreget, TDesignerModel::Stil::Understreget);
    connect(actFarve, &QAction::triggered, this, [this] {
        const int v = m_model.Valgt();
        // The test for a negative selection must come before the field list is indexed below,
        // since -1 cast to size_t would be a huge index.
        if (v < 0 || m_model.GrafikNr(v) >= 0) return;
        const QColor c = QColorDialog::getColor(designerFarve(m_model.Design().felter[size_t(v)].Farve), this);
        // The dialog returns an invalid colour when it is cancelled, and the field then keeps the
        // one it has.
        if (!c.isValid()) return;
        // Red goes into the lowest byte: red 255, green 128 and blue 0 give 255 + 128 * 256 =
        // 33023, which designerFarve reads back as the same colour.
        m_model.SaetFarve(v, qint32(quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16));
        Opdater();
    });
    connect(actEgenskaber, &QAction::triggered, this, [this] { visEgenskaber(1); });
    connect(actHjaelp, &QAction::triggered, this, [this] {
        Kroge.VisHjaelp(m_model.Tilstand() == TDesignerTilstand::Etiketark ? 900 : 800);
    });
    connect(actFirmaOpl, &QAction::triggered, this, [this] {
        // The design itself is not changed by this dialog, so a repaint is enough, and only when
        // the dialog reports true.
        if (Kroge.VisFirmaoplysninger()) papPapir->update();
    });
    connect(actRediger, &QAction::triggered, this, [this] {
        const int v = m_model.Valgt();
        if (v < 0) return;
        // FastTekstNr gives 0 for a field that is not a fixed text, which sends control on to the
        // next tests. The OCR line is known by its catalogue key, and any other field falls back
        // to the company details while that action is enabled.
        if (const int nr = m_model.FastTekstNr(v)) {
            RedigerFastTekst(nr);
        } else if (m_model.Katalog()[size_t(v)].noegle == QLatin1String("OCRlinje")) {
            visEgenskaber(3);
        } else if (actFirmaOpl->isEnabled()) {
            actFirmaOpl->trigger();
        }
    });
    auto feltflag = [this](QAction* a, TDesignerModel::Feltflag flag) {
        connect(a, &QAction::triggered, this, [this, flag] {
            if (m_model.Valgt() < 0) return;
            m_model.SkiftFeltflag(m_model.Valgt(), flag);
            // Only the flag that excludes the text calls sikrEtiketter, and it does so after the
            // flag has been switched and before Opdater shows the result.
            if (flag == TDesignerModel::Feltflag::ExclText) sikrEtiketter();
            Opdater();
        });
    };
    feltflag(actGentag, TDesignerModel::Feltflag::Gentag);
    feltflag(actExcludeText, TDesignerModel::Feltflag::ExclText);
    feltflag(actFixRightEdge, TDesignerModel::Feltflag::FixRightEdge);
    // Unlike feltflag, this needs no selected field: SkiftListevalg is told only which option to
    // switch.
    auto listevalg = [this](QAction* a, TDesignerModel::Listevalg valg) {
        connect(a, &QAction::triggered, this, [this, valg] {
            m_model.SkiftListevalg(valg);
            Opdater();
        });
    };
    listevalg(actLinjer, V::Linier);
    listevalg(actInklSum, V::Sum);
    listevalg(actInklKolTitler, V::KolTitler);
    listevalg(actDecSep, V::DecSep);
    for (const auto& [a, valg] : m_kolonneHandlinger)
        listevalg(a, valg);
    connect(actRedEtiketter, &QAction::triggered, this, [this] {
        if (!VisFormularetiketter(false, this)) return;
        // The texts are read again before sikrEtiketter and the repaint, so that both come after
        // the edit. A dialog that returns false skips all three steps.
        laesTekster();
        sikrEtiketter();
        papPapir->update();
    });
    connect(actRedFakKolTitler, &QAction::triggered, this, [this] {
        if (!VisVarekolonnetitler(false, this)) return;
        laesTekster();
        papPapir->update();
    });
    connect(actRedKontoudtogKol, &QAction::triggered, this, [this] {
        if (!VisKontoudtogKolonnetitler(this)) return;
        laesTekster();
        papPapir->update();
    });
    connect(actSletFelt, &QAction::triggered, this, [this] {
        if (m_model.Valgt() < 0) return;
        // Deleting only takes the field off the paper. It keeps its row in clbFelt, where ticking
        // the box calls Placer with true and puts it back.
        m_model.Placer(m_model.Valgt(), false);
        Opdater();
    });
}

// The order matters: opretMenulinje creates and fills popNy, which opretVaerktoejslinje hangs on
// its button and tests for being empty. The last two calls also add their widgets to the window's
// layout in turn, so the tool bar lies above the font row.
void TfrmDesigner::opretVaerktoej() {
    opretMenulinje();
    opretPopmenuer();
    opretVaerktoejslinje();
    opretSkriftpanel();
}

// The grid sizes in the view menu and in the paper's pop-up, checked alike.
void TfrmDesigner::gitterMenu(QMenu* menu, const char* format) {
    // An action group is exclusive by default, so one size at most is checked in this menu. Each
    // call makes new actions and a new group, which means that the view menu and the paper's
    // pop-up do not share check marks and both have to be set.
    auto* gruppe = new QActionGroup(menu);
    for (int mm : kGitterMm) {
        // The sizes are whole millimetres shown as centimetres without floating point: 5 gives
        // "0,5 cm" and 12 gives "1,2 cm".
        QAction* a = menu->addAction(QStringLiteral("%1,%2 cm").arg(mm / 10).arg(mm % 10));
        a->setObjectName(QString::fromLatin1(format).arg(mm));
        a->setCheckable(true);
        // The size is kept as data too, so an action can be matched to a grid size without reading
        // its text.
        a->setData(mm);
        gruppe->addAction(a);
        connect(a, &QAction::triggered, this, [this, mm] { saetGitter(mm); });
    }
}

// The menu bar: Filer, Rediger, Vis and Hjælp.
void TfrmDesigner::opretMenulinje() {
    auto* menuer = new QMenuBar(this);
    menuer->setObjectName(QStringLiteral("mnuDesigner"));
    layout()->setMenuBar(menuer);
    QMenu* filer = menuer->addMenu(QStringLiteral("&Filer"));
    popNy = new QMenu(QStringLiteral("Ny"), this);
    popNy->setObjectName(QStringLiteral("popNy"));
    // For any other kind of design popNy stays empty, and opretVaerktoejslinje then disables both
    // the button and Ctrl+N.
    if (m_model.Tilstand() == TDesignerTilstand::Formular) {
        const QStringList& navne = FormularTypeNavne();
        for (int i = 0; i < navne.size() && i < 14; ++i) {
            QAction* a = popNy->addAction(navne[i]);
            // The type number is the name's place in the list counted from 1, so the first entry
            // calls NytDesign(1). Changing the order of the names would change which type an entry
            // creates.
            const int nr = i + 1;
            connect(a, &QAction::triggered, this, [this, nr] {
                const int svar = GemAendringer();
                if (svar == IDCANCEL || (svar == IDYES && !GemDesign())) return;
                NytDesign(nr);
            });
        }
    }
    filer->addMenu(popNy);
    filer->addActions({actAabn, actGem, actGemSom});
    filer->addSeparator();
    filer->addAction(actGrafikfil);
    filer->addSeparator();
    filer->addAction(actUdskriv);
    filer->addSeparator();
    filer->addAction(actEgenskaber);
    filer->addSeparator();
    filer->addAction(actLuk);
    QMenu* rediger = menuer->addMenu(QStringLiteral("&Rediger"));
    rediger->addAction(actJuster);
    rediger->addSeparator();
    QMenu* faste = rediger->addMenu(QStringLiteral("Faste tekster"));
    faste->setObjectName(QStringLiteral("mnuFasteTekster"));
    for (QAction* a : actFastTekst)
        faste->addAction(a);
    rediger->addSeparator();
    rediger->addAction(actFirmaOpl);
    rediger->addSeparator();
    rediger->addActions({actRedEtiketter, actRedFakKolTitler, actRedKontoudtogKol});
    // The column titles belong to document forms only.
    const bool formular = m_model.Tilstand() == TDesignerTilstand::Formular;
    // Visibility belongs to the action, not to the menu, so this hides the entry in every menu
    // that holds it, the field pop-up included.
    actRedFakKolTitler->setVisible(formular);
    actRedKontoudtogKol->setVisible(formular);
    QMenu* vis = menuer->addMenu(QStringLiteral("&Vis"));
    vis->addAction(actGitter);
    QMenu* gitter = vis->addMenu(txt::Gitterstoerrelse());
    gitterMenu(gitter, "mnuGit%1");
    vis->addSeparator();
    vis->addActions({actPanel, actGrafiksti});
    vis->addSeparator();
    QAction* zoom = vis->addAction(QStringLiteral("Zoom..."));
    menuer->addMenu(QStringLiteral("&Hjælp"))->addAction(actHjaelp);
    connect(zoom, &QAction::triggered, this, [this] {
        // t carries the current zoom into the box as its starting text and brings the typed text
        // back, which is used only when the box returns true.
        QString t = cmbZoom->currentText();
        if (ShowIndBoks(QStringLiteral("Zoom"), QStringLiteral("Zoom til:"), QStringLiteral("OK"),
                        QStringLiteral("Annuller"), t))
            AnvendZoom(t);
    });
}

// The pop-ups of a field and of the paper.
void TfrmDesigner::opretPopmenuer() {
    // The field pop-up: its entries shown for the selected field as it opens.
    popFelt = new QMenu(this);
    popFelt->setObjectName(QStringLiteral("popFelt"));
    popFelt->addActions({actRediger, actSletFelt, actGentag});
    popFelt->addSeparator();
    popFelt->addActions({actGrafikfil, actDecSep, actRedKontoudtogKol, actRedFakKolTitler});
    popFelt->addSeparator();
    mnuKolonner = popFelt->addMenu(QStringLiteral("Kolonner"));
    mnuKolonner->setObjectName(QStringLiteral("mnuKolonner"));
    for (const auto& [a, valg] : m_kolonneHandlinger)
        mnuKolonner->addAction(a);
    popFelt->addSeparator();
    popFelt->addActions({actInklSum, actInklKolTitler, actLinjer, actExcludeText, actFixRightEdge});
    popFelt->setDefaultAction(actRediger);
    connect(popFelt, &QMenu::aboutToShow, this, &TfrmDesigner::forberedFeltmenu);
    // Entries the pop-up hides for some fields but the main menu always shows.
    connect(popFelt, &QMenu::aboutToHide, this, [this] {
        actGrafikfil->setVisible(true);
        // These two go back to what opretMenulinje chose, not simply to visible, or a label sheet
        // would gain the column title entries once the pop-up had been closed.
        const bool formular = m_model.Tilstand() == TDesignerTilstand::Formular;
        actRedFakKolTitler->setVisible(formular);
        actRedKontoudtogKol->setVisible(formular);
    });
    popPapir = new QMenu(this);
    popPapir->setObjectName(QStringLiteral("popPapir"));
    popPapir->addAction(actJuster);
    popPapir->addSeparator();
    popPapir->addAction(actGitter);
    QMenu* popGitterStr = popPapir->addMenu(txt::Gitterstoerrelse());
    popGitterStr->setObjectName(QStringLiteral("popGitterStr"));
    gitterMenu(popGitterStr, "popGit%1");
    popPapir->addSeparator();
    popPapir->addAction(actEgenskaber);
}

// The tool bar, with the new-design button and its Ctrl+N.
void TfrmDesigner::opretVaerktoejslinje() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbDesigner"));
    auto* ToolButton3 = new QToolButton(bar);
    ToolButton3->setObjectName(QStringLiteral("ToolButton3"));
    ToolButton3->setText(QStringLiteral("Nyt design"));
    ToolButton3->setMenu(popNy);
    ToolButton3->setPopupMode(QToolButton::InstantPopup);
    // The menu is tested once, here, so it must already hold its entries. Filling popNy later
    // would leave the button disabled.
    ToolButton3->setEnabled(!popNy->isEmpty());
    bar->addWidget(ToolButton3);
    // Ctrl+N opens the new-design menu under its button: a new design needs its kind.
    QAction* actNy = vindueshandling(this, "actNy", QStringLiteral("Ny"), QKeySequence(Qt::CTRL | Qt::Key_N));
    actNy->setEnabled(!popNy->isEmpty());
    connect(actNy, &QAction::triggered, this, [this, ToolButton3] {
        popNy->popup(ToolButton3->mapToGlobal(QPoint(0, ToolButton3->height())));
    });
    bar->addActions({actAabn, actGem, actUdskriv});
    bar->addSeparator();
    bar->addAction(actEgenskaber);
    bar->addSeparator();
    bar->addActions({actJuster, actGitter});
    layout()->addWidget(bar);
}

// The font, zoom and graphics row, and what its boxes do to the selected field.
void TfrmDesigner::opretSkriftpanel() {
    auto* panVaerktoej = new QWidget(this);
    panVaerktoej->setObjectName(QStringLiteral("panVaerktoej"));
    // Two rows, the font's and the zoom and picture path's, so the window fits a small screen.
    auto* raekker = new QVBoxLayout(panVaerktoej);
    raekker->setSpacing(2);
    auto* v = new QHBoxLayout;
    auto* v2 = new QHBoxLayout;
    raekker->addLayout(v);
    raekker->addLayout(v2);
    v->addWidget(new QLabel(QStringLiteral("Skrifttype:"), panVaerktoej));
    cmbSkrift = new QComboBox(panVaerktoej);
    cmbSkrift->setObjectName(QStringLiteral("cmbSkrift"));
    cmbSkrift->addItems(QFontDatabase::families());
    // A long font name gives way (the open list shows it whole), so the row fits a small screen.
    cmbSkrift->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbSkrift->setMinimumContentsLength(12);
    cmbSkrift->view()->setTextElideMode(Qt::ElideNone);
    v->addWidget(cmbSkrift, 1);
    cmbSkriftStr = new QComboBox(panVaerktoej);
    cmbSkriftStr->setObjectName(QStringLiteral("cmbSkriftStr"));
    cmbSkriftStr->setEditable(true);
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        cmbSkriftStr->addItem(QString::number(s));
    v->addWidget(cmbSkriftStr);
    for (QAction* a : {actFed, actKursiv, actUnderstreget, actFarve}) {
        auto* b = new QToolButton(panVaerktoej);
        // As default action it gives the button its text, check mark and enabled state, so the
        // button follows the menu entry without further code.
        b->setDefaultAction(a);
        v->addWidget(b);
    }
    v2->addWidget(new QLabel(QStringLiteral("Zoom:"), panVaerktoej));
    cmbZoom = new QComboBox(panVaerktoej);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    cmbZoom->setEditable(true);
    // A typed zoom is used but does not join the list.
    cmbZoom->setInsertPolicy(QComboBox::NoInsert);
    for (int z : {40, 50, 60, 80, 100})
        cmbZoom->addItem(QStringLiteral("%1%").arg(z));
    v2->addWidget(cmbZoom);
    panGrafik = new QWidget(panVaerktoej);
    panGrafik->setObjectName(QStringLiteral("panGrafik"));
    auto* g = new QHBoxLayout(panGrafik);
    g->setContentsMargins(0, 0, 0, 0);
    auto* lblGrafik = new QLabel(QStringLiteral("&Grafik:"), panGrafik);
    txtGrafik = new QLineEdit(panGrafik);
    txtGrafik->setObjectName(QStringLiteral("txtGrafik"));
    txtGrafik->setToolTip(QStringLiteral("Sti til grafikfil"));
    txtGrafik->setMinimumWidth(txtGrafik->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 10);
    lblGrafik->setBuddy(txtGrafik);
    auto* btnGrafik = new QToolButton(panGrafik);
    btnGrafik->setObjectName(QStringLiteral("btnGrafik"));
    btnGrafik->setText(QStringLiteral("Vælg..."));
    connect(btnGrafik, &QToolButton::clicked, actGrafikfil, &QAction::trigger);
    // The button has its own text and so does not use actGrafikfil as its default action; only the
    // enabled state is copied, each time the action reports a change.
    connect(actGrafikfil, &QAction::changed, btnGrafik, [this, btnGrafik] { btnGrafik->setEnabled(actGrafikfil->isEnabled()); });
    g->addWidget(lblGrafik);
    g->addWidget(txtGrafik, 1);
    g->addWidget(btnGrafik);
    v2->addWidget(panGrafik, 1);
    layout()->addWidget(panVaerktoej);

    connect(cmbSkrift, &QComboBox::textActivated, this, [this](const QString& navn) {
        // While m_fylder is set the boxes may change without the change being written to the
        // model. The other handlers that test it follow the same rule, and new ones for these
        // controls should too.
        if (m_fylder || m_model.Valgt() < 0 || m_model.GrafikNr(m_model.Valgt()) >= 0) return;
        m_model.SaetFontNavn(m_model.Valgt(), navn);
        Opdater();
    });
    auto skriftStr = [this] {
        if (m_fylder || m_model.Valgt() < 0 || m_model.GrafikNr(m_model.Valgt()) >= 0) return;
        // A size the model turns down returns false, and the window is then not refreshed.
        if (m_model.SaetFontStr(m_model.Valgt(), cmbSkriftStr->currentText())) Opdater();
    };
    // An editable box reports Enter as a choice only for a text among its items; other typed
    // values come from the edit's Enter.
    connect(cmbSkriftStr, &QComboBox::textActivated, this, skriftStr);
    connect(cmbSkriftStr->lineEdit(), &QLineEdit::returnPressed, this, [this, skriftStr] {
        if (cmbSkriftStr->findText(cmbSkriftStr->currentText()) < 0) skriftStr();
    });
    connect(cmbZoom, &QComboBox::textActivated, this, [this](const QString& t) {
        if (!m_fylder) AnvendZoom(t);
    });
    connect(cmbZoom->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // A text among the items, such as "80%", has already come through textActivated, so only
        // others, such as "75%", are applied here. Without the test a listed zoom would be applied
        // twice.
        if (cmbZoom->findText(cmbZoom->currentText()) < 0) AnvendZoom(cmbZoom->currentText());
    });
    connect(txtGrafik, &QLineEdit::editingFinished, this, [this] {
        const int v = m_model.Valgt();
        const int nr = m_model.GrafikNr(v);
        if (m_fylder || nr < 0) return;
        txtGrafik->setToolTip(txtGrafik->text());
        // editingFinished also fires when the box merely loses focus, so the path is compared with
        // the stored one to avoid loading the same picture again.
        if (txtGrafik->text() != m_model.Design().grafik[size_t(nr)].sti) laesGrafik(v, txtGrafik->text());
    });
    connect(txtGrafik, &QLineEdit::textChanged, this, [this] {
        // A text set by code is taken at once, while typing waits for Enter or for the focus to
        // leave, so that half a path is not loaded at each key.
        if (!txtGrafik->hasFocus()) emit txtGrafik->editingFinished();
    });
}

void TfrmDesigner::opretKontrolpanel() {
    panKontrol = new QWidget(this);
    panKontrol->setObjectName(QStringLiteral("panKontrol"));
    auto* l = new QVBoxLayout(panKontrol);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Kontrolpanel"), panKontrol), 1);
    auto* btnLukPanel = new QToolButton(panKontrol);
    btnLukPanel->setObjectName(QStringLiteral("btnLukPanel"));
    btnLukPanel->setText(QStringLiteral("×"));
    // The panel is closed through its action, so the check mark in the menu goes out together with
    // the panel.
    connect(btnLukPanel, &QToolButton::clicked, this, [this] { actPanel->setChecked(false); });
    top->addWidget(btnLukPanel);
    l->addLayout(top);
    auto spin = [](QWidget* ejer, QBoxLayout* lag, const char* navn, const QString& etiket, const QString& hint) {
        auto* s = new QSpinBox(ejer);
        s->setObjectName(QString::fromLatin1(navn));
        // A spin box starts with the range 0 to 99 and would force a position of -5 to 0 and one
        // of 150 to 99; the limits must therefore be set before any value.
        s->setRange(-DesignerPositionGraense, DesignerPositionGraense);
        s->setToolTip(hint);
        auto* lbl = new QLabel(etiket, ejer);
        lbl->setBuddy(s);
        auto* r = new QHBoxLayout;
        r->addWidget(lbl);
        r->addWidget(s, 1);
        lag->addLayout(r);
        return s;
    };
    // Label sheets: the distance from one label to the next.
    panEtiket = new QWidget(panKontrol);
    panEtiket->setObjectName(QStringLiteral("panEtiket"));
    auto* le = new QVBoxLayout(panEtiket);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(new QLabel(QStringLiteral("Afstand mellem etikettekster:"), panEtiket));
    txtHorisontal = spin(panEtiket, le, "txtHorisontal", QStringLiteral("Van&dret (mm):"),
                         QStringLiteral("Vandret afstand mellem tekster"));
    txtVertikal = spin(panEtiket, le, "txtVertikal", QStringLiteral("&Lodret (mm):"),
                       QStringLiteral("Lodret afstand mellem tekster"));
    // The two distance boxes are created for every kind of design and only hidden for forms, so
    // code may use the pointers without testing the kind.
    panEtiket->setVisible(m_model.Tilstand() == TDesignerTilstand::Etiketark);
    l->addWidget(panEtiket);
    auto* lblFelt = new QLabel(QStringLiteral("F&elter:"), panKontrol);
    clbFelt = new QListWidget(panKontrol);
    clbFelt->setObjectName(QStringLiteral("clbFelt"));
    clbFelt->setToolTip(QStringLiteral("Felter på design"));
    lblFelt->setBuddy(clbFelt);
    l->addWidget(lblFelt);
    l->addWidget(clbFelt, 1);
    chkEtiket = new QCheckBox(QStringLiteral("A&nvend feltetiketter"), panKontrol);
    chkEtiket->setObjectName(QStringLiteral("chkEtiket"));
    l->addWidget(chkEtiket);
    l->addWidget(new QLabel(QStringLiteral("Feltplacering:"), panKontrol));
    txtVenstre = spin(panKontrol, l, "txtVenstre", QStringLiteral("&X (mm):"), QStringLiteral("Feltets vandrette placering"));
    txtTop = spin(panKontrol, l, "txtTop", QStringLiteral("&Y (mm):"), QStringLiteral("Feltets lodrette placering"));
    panKontrol->setFixedWidth(210);

    // clicked fires for the user's click but not for setChecked, so showing the model's state in
    // the box does not write it back.
    connect(chkEtiket, &QCheckBox::clicked, this, [this](bool til) {
        if (m_fylder) return;
        m_model.AnvendFeltetiketter(til);
        sikrEtiketter();
        Opdater();
    });
    // Both distances are sent whichever box changed, as the model takes them as a pair.
    auto afstand = [this] {
        if (m_fylder) return;
        m_model.SaetEtiketafstand(txtHorisontal->value(), txtVertikal->value());
        Opdater();
    };
    connect(txtHorisontal, &QSpinBox::valueChanged, this, afstand);
    connect(txtVertikal, &QSpinBox::valueChanged, this, afstand);

    connect(clbFelt, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (m_fylder) return;
        const int i = clbFelt->row(it);
        // The row number is used as the field number, so the list must keep the model's order of
        // fields and must not be sorted or filtered.
        m_model.Placer(i, it->checkState() == Qt::Checked);
        Opdater();
    });
    connect(clbFelt, &QListWidget::currentRowChanged, this, [this](int r) {
        if (!m_fylder) VaelgFelt(r);
    });
    auto position = [this] {
        // valueChanged also fires on setValue. Without the m_fylder test, showing another field
        // would move it as soon as X was filled in, with the Y of the field shown before.
        if (m_fylder || m_model.Valgt() < 0) return;
        m_model.Flyt(m_model.Valgt(), txtVenstre->value(), txtTop->value());
        Opdater();
    };
    connect(txtVenstre, &QSpinBox::valueChanged, this, position);
    connect(txtTop, &QSpinBox::valueChanged, this, position);
}

} // namespace kvist
