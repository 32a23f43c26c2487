#include "platform/gui/message_boxes.h"
#include "platform/gui/window_place.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kvist {

namespace {

// The window a box stands over: the modal window in front, else the active window, else the
// program's main window. Right after one box has closed, no window may be active yet; a box asked
// then must still stand over the program, not in the middle of the screen.
QWidget* hovedvindue() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    QWidget* andet = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow*>(w) || !w->isVisible()) continue;
        if (w->objectName() == QLatin1String("frmKvist")) return w;
        if (!andet) andet = w;
    }
    return andet;
}

// Shows typed characters of a password as "*".
class StjerneStil : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The dialogs are laid out in dialog units: X is a quarter of the average character width (the 52
// letters A-Z and a-z measured together), Y an eighth of the character height.
struct Dialogenheder {
    double x = 0, y = 0;
    int tegnbredde = 0;
    explicit Dialogenheder(const QFont& font) {
        const QFontMetrics fm(font);
        const QString bogstaver = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        tegnbredde = fm.horizontalAdvance(bogstaver) / 52;
        x = tegnbredde / 4.0;
        y = fm.height() / 8.0;
    }
    int X(double n) const { return int(n * x); }
    int Y(double n) const { return int(n * y); }
};

QString medGenvej(const QString& caption) {
    return caption.contains(QLatin1Char('&')) ? caption : QStringLiteral("&") + caption;
}

// A zero-width space: where a line may break inside a word, unseen.
constexpr QChar kOrdbrud(0x200B);

// tekst with every word wider than bredde broken into pieces that are not (a break where a line
// may end): each piece as long as the room allows, ending after its last separator where it has
// one. Narrower words are left as they are.
QString medOrdbrud(const QString& tekst, const QFontMetrics& fm, int bredde) {
    static const QString adskillere = QStringLiteral("/\\_-.,;:");
    QString ud;
    ud.reserve(tekst.size());
    qsizetype i = 0;
    while (i < tekst.size()) {
        if (tekst[i].isSpace()) {
            ud += tekst[i++];
            continue;
        }
        qsizetype slut = i;
        while (slut < tekst.size() && !tekst[slut].isSpace())
            ++slut;
        const QString ord = tekst.mid(i, slut - i);
        i = slut;
        if (bredde <= 0 || fm.horizontalAdvance(ord) <= bredde) {
            ud += ord;
            continue;
        }
        qsizetype start = 0;
        while (start < ord.size()) {
            qsizetype n = 1;
            while (start + n < ord.size() && fm.horizontalAdvance(ord.mid(start, n + 1)) <= bredde)
                ++n;
            if (start + n < ord.size()) {
                for (qsizetype j = start + n; j > start + 1; --j)
                    if (adskillere.contains(ord[j - 1])) {
                        n = j - start;
                        break;
                    }
            }
            ud += ord.mid(start, n);
            start += n;
            if (start < ord.size()) ud += kOrdbrud;
        }
    }
    return ud;
}

// The size a message box takes as it is shown: as wide as its text on one line up to half the
// screen (500 pixels at most), the text wrapped beyond that, never wider than a message box may be
// on the screen, nor narrower than its title; as high as its lines take at that width.
QSize beskedboksensStoerrelse(QMessageBox& box) {
    auto* lbl = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QLayout* l = box.layout();
    if (!lbl || !l) return box.sizeHint();
    const QScreen* skaerm = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const QSize rum = skaerm ? skaerm->availableGeometry().size() : QSize(1024, 768);
    const int haard = rum.width() <= 1024 ? rum.width() : std::min(rum.width() - 480, 1000);
    const int bloed = std::min(rum.width() / 2, 500);
    const auto mindsteBredde = [l] {
        l->invalidate();
        l->activate();
        return l->totalMinimumSize().width();
    };
    lbl->setWordWrap(false);
    int bredde = mindsteBredde();
    if (bredde > bloed) {
        lbl->setWordWrap(true);
        bredde = std::min(std::max(bloed, mindsteBredde()), haard);
    }
    const QFontMetrics titel(QApplication::font("QMdiSubWindowTitleBar"));
    bredde = std::max(bredde, std::min(titel.horizontalAdvance(box.windowTitle()) + 50, haard));
    l->activate();
    const int hoejde = l->hasHeightForWidth() ? l->totalHeightForWidth(bredde) : l->totalMinimumSize().height();
    return {bredde, hoejde};
}

// The message box's buttons for the flags: caption, answer, role and name.
struct Knap {
    int svar;
    const char* tekst;
    QMessageBox::ButtonRole rolle;
    const char* navn;
};

QList<Knap> knapperTil(unsigned flag) {
    switch (flag & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, "OK", QMessageBox::AcceptRole, "btnOK"},
                {IDCANCEL, "Annuller", QMessageBox::RejectRole, "btnAnnuller"}};
    case MB_YESNOCANCEL:
        return {{IDYES, "&Ja", QMessageBox::YesRole, "btnJa"},
                {IDNO, "&Nej", QMessageBox::NoRole, "btnNej"},
                {IDCANCEL, "Annuller", QMessageBox::RejectRole, "btnAnnuller"}};
    case MB_YESNO:
        return {{IDYES, "&Ja", QMessageBox::YesRole, "btnJa"}, {IDNO, "&Nej", QMessageBox::NoRole, "btnNej"}};
    case MB_ABORT:
        return {{IDABORT, "&Afbryd", QMessageBox::RejectRole, "btnAfbryd"}};
    default:
        return {{IDOK, "OK", QMessageBox::AcceptRole, "btnOK"}};
    }
}

} // namespace

bool LukModaltVindue() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
    return true;
}

QMessageBox* lavBeskedBoks(const QString& tekst, const QString& titel, unsigned flag, QWidget* parent) {
    auto* box = new QMessageBox(parent);
    box->setWindowTitle(titel);
    box->setText(tekst);
    switch (flag & MB_ICONMASK) {
    case MB_ICONERROR:
        box->setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box->setIcon(QMessageBox::Question);
        break;
    case MB_ICONWARNING:
        box->setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box->setIcon(QMessageBox::Information);
        break;
    default:
        box->setIcon(QMessageBox::NoIcon);
        break;
    }
    // A text whose writer broke its lines (a break inside a paragraph, not only between them) keeps
    // every line whole: the box's own wrapping would break a line a few words before its end. The
    // box is then as wide as the widest line, as far as a message box may grow: Qt fixes the box at
    // most at its own width limit, and a label wider than what is left of that beside the picture
    // would be cut at the box's edge. A line longer than that is wrapped inside the box.
    if (auto* lbl = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QStringList linjer = tekst.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));
        bool brudt = false;
        for (int i = 0; i + 1 < linjer.size(); ++i)
            brudt = brudt || (!linjer[i].trimmed().isEmpty() && !linjer[i + 1].trimmed().isEmpty());
        const QFontMetrics fm(lbl->font());
        const QScreen* skaerm = parent ? parent->screen() : QGuiApplication::primaryScreen();
        const int skaermbredde = skaerm ? skaerm->availableGeometry().width() : 960;
        // The widest a QMessageBox makes itself: the screen's width on a small screen, else 480
        // pixels less, and never more than 1000.
        const int boksGraense = skaermbredde <= 1024 ? skaermbredde : std::min(skaermbredde - 480, 1000);
        // What the box needs beside its text: the picture's column on the left, the margin on the
        // right.
        int ved = 0;
        if (QLayout* l = box->layout()) {
            l->activate();
            ved = lbl->geometry().left() + l->contentsMargins().right();
        }
        const int plads = std::min(skaermbredde * 2 / 3, boksGraense - ved);
        // A word no line can hold (a long path) would make the box wider than the screen: it may
        // break where the room ends, after a separator where it has one.
        const QString delt = medOrdbrud(tekst, fm, plads - lbl->margin() * 2 - 2);
        if (delt != tekst) box->setText(delt);
        if (brudt) {
            int bredest = 0;
            for (const QString& linje : linjer)
                bredest = std::max(bredest, fm.horizontalAdvance(linje));
            lbl->setMinimumWidth(std::min(bredest + lbl->margin() * 2 + 2, plads));
        }
    }
    const QList<Knap> knapper = knapperTil(flag);
    const int standard = StandardSvar(flag);
    const int annuller = AnnullerSvar(flag);
    for (const Knap& k : knapper) {
        QPushButton* b = box->addButton(QString::fromUtf8(k.tekst), k.rolle);
        b->setObjectName(QLatin1String(k.navn));
        b->setProperty("svar", k.svar);
        if (k.svar == standard) box->setDefaultButton(b);
        if (k.svar == annuller) box->setEscapeButton(b);
    }
    // A short message under a long title: the box keeps the width of its own layout, so a spacer
    // as wide as the title bar needs keeps the title whole on a desktop.
    if (auto* gitter = qobject_cast<QGridLayout*>(box->layout())) {
        const QMargins m = gitter->contentsMargins();
        gitter->addItem(new QSpacerItem(TitellinjensBredde(titel) - m.left() - m.right(), 0, QSizePolicy::Minimum,
                                        QSizePolicy::Fixed),
                        gitter->rowCount(), 0, 1, gitter->columnCount());
    }
    // The size it will show with, so it is placed by it before it is shown.
    box->resize(beskedboksensStoerrelse(*box));
    return box;
}

namespace {

// A button of the large box: its caption, name and answer (the dialog's result when pressed).
struct StorKnap {
    QString tekst;
    const char* navn;
    int svar;
};

// The lines a text takes in a box of the given width, each paragraph wrapped as the box wraps it.
int visteLinjer(const QString& tekst, const QFont& font, int bredde) {
    int antal = 0;
    QTextOption valg;
    valg.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& afsnit : tekst.split(QLatin1Char('\n'))) {
        QTextLayout lag(afsnit, font);
        lag.setTextOption(valg);
        lag.beginLayout();
        int linjer = 0;
        for (QTextLine l = lag.createLine(); l.isValid(); l = lag.createLine()) {
            l.setLineWidth(std::max(1, bredde));
            ++linjer;
        }
        lag.endLayout();
        antal += std::max(1, linjer);
    }
    return antal;
}

// The large box: the picture, the text in a read-only field that scrolls when the screen cannot
// hold it, and the buttons in a row below, the one of index standard the default button; a button
// pressed ends the dialog with its answer, Escape and the close button with 0.
QDialog* storBoks(const QString& tekst, const QString& titel, const QList<StorKnap>& knapper, int standard,
                  const QPixmap& billede, QWidget* parent) {
    auto* dlg = new QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    dlg->setObjectName(QStringLiteral("frmBeskedXL"));
    dlg->setWindowTitle(titel);
    const Dialogenheder du(dlg->font());
    QScreen* skaerm = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const double dpi = skaerm ? skaerm->logicalDotsPerInch() : 96.0;
    const auto skaleret = [dpi](double px) { return int(px * dpi / 96.0 + 0.5); };
    // The room on the screen inside the frame the desktop draws about the box.
    const QRect arbejdsflade =
        (skaerm ? skaerm->availableGeometry() : QRect(0, 0, 1024, 768)).marginsRemoved(Vinduesramme(*dlg));

    auto* ikon = new QLabel(dlg);
    ikon->setObjectName(QStringLiteral("imgBillede"));
    ikon->setGeometry(10, 16, 32, 32);
    if (!billede.isNull()) ikon->setPixmap(billede);

    QString indhold = tekst;
    qsizetype start = 0;
    while (start < indhold.size() && indhold.at(start) == QLatin1Char(' '))
        ++start;
    indhold = indhold.mid(start);
    indhold.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    indhold += QStringLiteral("\n\n");

    auto* mem = new QPlainTextEdit(dlg);
    mem->setObjectName(QStringLiteral("memTekst"));
    mem->setReadOnly(true);
    mem->setFocusPolicy(Qt::NoFocus);
    mem->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mem->setPlainText(indhold);
    QPalette pal = mem->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Midlight));
    mem->setPalette(pal);
    mem->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    const QFontMetrics fm(mem->font());
    const int venstre = du.X(36);
    const int top = du.Y(8);
    const int hoejreMargen = skaleret(16);
    const QStringList linjer = indhold.split(QLatin1Char('\n'));
    int bredde = du.X(150);
    for (int i = 0; i < 3 && i < linjer.size(); ++i)
        bredde = std::max(bredde, skaleret(fm.horizontalAdvance(linjer.at(i)) +
                                           fm.horizontalAdvance(QStringLiteral("AA"))));
    const int maksBredde = arbejdsflade.width() - venstre - hoejreMargen;
    if (bredde >= maksBredde) bredde = maksBredde;
    // As many lines as the text takes at that width: a line longer than the box goes on to more.
    const int kant = 2 * (mem->frameWidth() + int(std::ceil(mem->document()->documentMargin())));
    int hoejde = int(visteLinjer(indhold, mem->font(), bredde - kant) * fm.height() * 1.2 + 0.5);
    const int baand = skaleret(80);
    if (arbejdsflade.height() - hoejde < baand) {
        hoejde = arbejdsflade.height() - baand;
        bredde -= skaleret(30);
        mem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    mem->setGeometry(venstre, top, bredde, hoejde);

    const int vinduesBredde = bredde + venstre + hoejreMargen;
    const int vinduesHoejde = hoejde + baand; // the band below the box includes its top margin
    dlg->setFixedSize(vinduesBredde, vinduesHoejde);

    // The buttons side by side, 8 pixels apart, the row centred.
    const int knapBredde = du.X(50), knapHoejde = du.Y(14);
    const int knapTop = hoejde + du.Y(12);
    const int antal = int(knapper.size());
    int x = vinduesBredde / 2 - (antal * knapBredde + (antal - 1) * 8) / 2;
    for (int i = 0; i < antal; ++i) {
        const StorKnap& k = knapper.at(i);
        auto* b = new QPushButton(k.tekst, dlg);
        b->setObjectName(QLatin1String(k.navn));
        b->setProperty("svar", k.svar);
        b->setGeometry(x, knapTop, knapBredde, knapHoejde);
        x += knapBredde + 8;
        QObject::connect(b, &QPushButton::clicked, dlg, [dlg, svar = k.svar] { dlg->done(svar); });
        // Enter answers the default button: it is the default and has the focus, so no other
        // button, which takes the default while it has the focus, has it.
        if (i == standard) {
            b->setDefault(true);
            b->setFocus();
        }
    }
    // Over its owner, whole on the screen.
    PlacerOverEjer(*dlg);
    return dlg;
}

} // namespace

QDialog* lavMessageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                         const QString& annullerTekst, const QIcon& billede, QWidget* parent,
                         unsigned flag) {
    QList<StorKnap> knapper{{medGenvej(okTekst), "btnOK", QDialog::Accepted}};
    if (!annullerTekst.isEmpty()) knapper.append({medGenvej(annullerTekst), "btnAnnuller", QDialog::Rejected});
    const int standard = !annullerTekst.isEmpty() && (flag & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : 0;
    QPixmap billedet = billede.pixmap(32, 32);
    if (billede.isNull() && (flag & MB_ICONMASK) == MB_ICONWARNING)
        billedet = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32);
    return storBoks(tekst, titel, knapper, standard, billedet, parent);
}

QDialog* lavBeskedVindue(const QString& tekst, const QString& titel, unsigned flag, QWidget* parent) {
    QMessageBox* box = lavBeskedBoks(tekst, titel, flag, parent);
    const QScreen* skaerm = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect rum = skaerm ? skaerm->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize medRamme = box->size().grownBy(Vinduesramme(*box));
    if (medRamme.width() <= rum.width() && medRamme.height() <= rum.height()) return box;
    delete box;
    QList<StorKnap> knapper;
    int standard = 0;
    for (const Knap& k : knapperTil(flag)) {
        if (k.svar == StandardSvar(flag)) standard = int(knapper.size());
        knapper.append({QString::fromUtf8(k.tekst), k.navn, k.svar});
    }
    QStyle::StandardPixmap billede = QStyle::SP_CustomBase;
    switch (flag & MB_ICONMASK) {
    case MB_ICONERROR:
        billede = QStyle::SP_MessageBoxCritical;
        break;
    case MB_ICONQUESTION:
        billede = QStyle::SP_MessageBoxQuestion;
        break;
    case MB_ICONWARNING:
        billede = QStyle::SP_MessageBoxWarning;
        break;
    case MB_ICONINFORMATION:
        billede = QStyle::SP_MessageBoxInformation;
        break;
    default:
        break;
    }
    const QPixmap billedet = billede == QStyle::SP_CustomBase
                                 ? QPixmap()
                                 : QApplication::style()->standardIcon(billede).pixmap(32, 32);
    return storBoks(tekst, titel, knapper, standard, billedet, parent);
}

QDialog* lavIndBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                    const QString& annullerTekst, const QString& tekst, bool kodeord, QWidget* parent) {
    auto* dlg = new QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    dlg->setObjectName(QStringLiteral("frmIndBoks"));
    dlg->setWindowTitle(titel);
    const Dialogenheder du(dlg->font());
    auto* lbl = new QLabel(prompt, dlg);
    lbl->setObjectName(QStringLiteral("lblPrompt"));
    lbl->move(du.X(8), du.Y(8));
    lbl->adjustSize();
    // Wider than its design where the title or the prompt needs it (a prompt may name a set); the
    // field and the buttons keep to the right. A prompt wider than the screen wraps, and the field
    // and the buttons move down by the lines it takes.
    QScreen* skaerm = QGuiApplication::primaryScreen();
    const int skaermBredde = skaerm ? skaerm->availableGeometry().width() : std::numeric_limits<int>::max();
    int bredde = std::max({du.X(180), TitellinjensBredde(titel), lbl->width() + du.X(16)});
    int lavere = 0;
    if (bredde > skaermBredde) {
        bredde = std::max(du.X(180), skaermBredde);
        const int hoejde = lbl->height();
        lbl->setWordWrap(true);
        lbl->setFixedSize(bredde - du.X(16), lbl->heightForWidth(bredde - du.X(16)));
        lavere = std::max(0, lbl->height() - hoejde);
    }
    const int ekstra = bredde - du.X(180);
    dlg->setFixedSize(bredde, du.Y(63) + lavere);

    auto* edit = new QLineEdit(dlg);
    edit->setObjectName(QStringLiteral("txtIndBoks"));
    edit->setMaxLength(255);
    edit->setText(tekst);
    edit->setGeometry(du.X(8), du.Y(19) + lavere, du.X(164) + ekstra, edit->sizeHint().height());
    if (kodeord) {
        auto* stil = new StjerneStil;
        stil->setParent(edit);
        edit->setStyle(stil);
        edit->setEchoMode(QLineEdit::Password);
    }
    edit->selectAll();
    edit->setFocus();

    auto* ok = new QPushButton(okTekst, dlg);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    ok->setGeometry(du.tegnbredde * 50 / 3 + ekstra, du.Y(41) + lavere, du.X(50), du.Y(14));
    QObject::connect(ok, &QPushButton::clicked, dlg, &QDialog::accept);
    auto* annuller = new QPushButton(annullerTekst, dlg);
    annuller->setObjectName(QStringLiteral("btnAnnuller"));
    annuller->setGeometry(du.tegnbredde * 92 / 3 + ekstra, du.Y(41) + lavere, du.X(50), du.Y(14));
    QObject::connect(annuller, &QPushButton::clicked, dlg, &QDialog::reject);

    if (skaerm) dlg->move(skaerm->availableGeometry().center() - QPoint(dlg->width() / 2, dlg->height() / 2));
    return dlg;
}

int QtBeskedSvarer::besked(const QString& tekst, const QString& titel, unsigned flag) {
    QPointer<QDialog> boks = lavBeskedVindue(tekst, titel, flag, hovedvindue());
    const int resultat = boks->exec();
    int svar = AnnullerSvar(flag);
    if (boks) {
        if (auto* mb = qobject_cast<QMessageBox*>(boks.data())) {
            if (QAbstractButton* b = mb->clickedButton()) svar = b->property("svar").toInt();
        } else if (resultat != QDialog::Rejected) {
            svar = resultat;
        }
        delete boks;
    }
    return svar;
}

bool QtBeskedSvarer::messageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                                  const QString& annullerTekst, const QIcon& billede, unsigned flag) {
    QPointer<QDialog> dlg =
        lavMessageBoxXL(tekst, titel, okTekst, annullerTekst, billede, hovedvindue(), flag);
    const bool ok = dlg->exec() == QDialog::Accepted;
    delete dlg;
    return ok;
}

bool QtBeskedSvarer::indBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                             const QString& annullerTekst, QString& tekst, bool kodeord) {
    QPointer<QDialog> dlg = lavIndBoks(titel, prompt, okTekst, annullerTekst, tekst, kodeord, hovedvindue());
    const bool ok = dlg->exec() == QDialog::Accepted;
    if (ok && dlg) tekst = dlg->findChild<QLineEdit*>(QStringLiteral("txtIndBoks"))->text();
    delete dlg;
    return ok;
}

void installMessageBoxes() {
    static QtBeskedSvarer svarer;
    SaetBeskedSvarer(&svarer);
}

namespace {

BeskedSvarer* g_svarer = nullptr;

// Answers when nothing is installed: never blocks, warns on the console, answers like Esc.
class UdenVindueSvarer : public BeskedSvarer {
protected:
    int besked(const QString& tekst, const QString& titel, unsigned flag) override {
        qWarning("Besked uden vindue (%s): %s", qUtf8Printable(titel), qUtf8Printable(tekst));
        return AnnullerSvar(flag);
    }
    bool messageBoxXL(const QString& tekst, const QString& titel, const QString&,
                      const QString& annullerTekst, const QIcon&, unsigned) override {
        qWarning("Besked uden vindue (%s): %s", qUtf8Printable(titel), qUtf8Printable(tekst));
        return annullerTekst.isEmpty();
    }
    bool indBoks(const QString& titel, const QString& prompt, const QString&, const QString&, QString&,
                 bool) override {
        qWarning("Indtastning uden vindue (%s): %s", qUtf8Printable(titel), qUtf8Printable(prompt));
        return false;
    }
};

} // namespace

BeskedSvarer* SaetBeskedSvarer(BeskedSvarer* svarer) {
    BeskedSvarer* forrige = g_svarer;
    g_svarer = svarer;
    return forrige;
}

BeskedSvarer* BeskedSvarerNu() {
    return g_svarer;
}

BeskedSvarer& AktivBeskedSvarer() {
    static UdenVindueSvarer udenVindue;
    return g_svarer ? *g_svarer : udenVindue;
}

int VisBesked(const QString& tekst, const QString& titel, unsigned flag) {
    return AktivBeskedSvarer().Besked(tekst, titel, flag);
}

bool ShowMessageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                      const QString& annullerTekst, const QIcon& billede, unsigned flag) {
    return AktivBeskedSvarer().MessageBoxXL(tekst, titel, okTekst, annullerTekst, billede, flag);
}

bool ShowIndBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                 const QString& annullerTekst, QString& tekst, bool kodeord) {
    return AktivBeskedSvarer().IndBoks(titel, prompt, okTekst, annullerTekst, tekst, kodeord);
}

} // namespace kvist
