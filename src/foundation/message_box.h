#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace kvist {

// The program talks to the user through three kinds of box: the message box (every error, warning,
// notice and question), a large scrollable box for long texts and an input box for one line of
// text, also passwords. Engine code asks through a BeskedSvarer its caller passes: the windows pass
// the one that shows the real dialogs (platform/gui/message_boxes.h), driven paths a StilleSvarer
// and tests a ScriptetSvarer.

// Message-box flags: buttons, icon and default button, combined with "|".
enum BeskedFlag : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ABORT = 0x7, // one button, Abort: a fault that stops what was asked
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
};
inline constexpr unsigned MB_TYPEMASK = 0xF;
inline constexpr unsigned MB_ICONMASK = 0xF0;
inline constexpr unsigned MB_DEFMASK = 0xF00;

// The button pressed.
enum BeskedSvar : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDYES = 6, IDNO = 7 };

// What a box asked, as an answerer notes it.
struct BeskedSpoergsmaal {
    enum class Art { Besked, MessageBoxXL, IndBoks };
    Art art = Art::Besked;
    QString tekst;     // the message, or the prompt of an input box
    QString titel;     // the caption
    unsigned flag = 0; // the message box's flags; the large box's default button (MB_DEFBUTTON2)
    QString okTekst, annullerTekst;
    QString forvalgtTekst; // the input box's preset text
    bool kodeord = false;  // the input box hides what is typed
    bool billede = false;  // the large box was given a picture (its icon)
};

// The default answer of a message box: the default button of its button set (OK, Yes; the second
// button with MB_DEFBUTTON2, the third with MB_DEFBUTTON3).
int StandardSvar(unsigned flags);
// The answer the Esc key gives: Cancel when the box has it, No for Yes/No, else its one button.
int AnnullerSvar(unsigned flags);

// Whoever answers the boxes: the real dialogs, a fixed policy, or a test's script. Callers use the
// three public routines; an answerer implements the protected ones.
class BeskedSvarer {
public:
    virtual ~BeskedSvarer() = default;

    // The standard modal message box; gives IDOK, IDCANCEL, IDABORT, IDYES or IDNO.
    int Besked(const QString& tekst, const QString& titel, unsigned flag) {
        return besked(tekst, titel, flag);
    }
    // A large modal box with the text in a read-only scrolling field; an empty cancel caption gives
    // the OK button only. True when closed with OK. OK is the default button; with MB_DEFBUTTON2 in
    // flag the cancel button is (Enter answers it), as a question whose OK posts or deletes asks.
    // MB_ICONWARNING in flag without a picture of the caller's shows the warning icon.
    bool MessageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                      const QString& annullerTekst, const QIcon& billede = QIcon(), unsigned flag = 0) {
        return messageBoxXL(tekst, titel, okTekst, annullerTekst, billede, flag);
    }
    // The program's large Yes/No warning: caption "Advarsel", "Ja" and "Nej" with "Nej" the default
    // (Enter never says Yes to what it warns of), the warning icon; true for "Ja".
    bool SpoergAdvarsel(const QString& tekst);
    // A small modal box that asks for one line of at most 255 characters, preset with tekst (all of
    // it selected); with kodeord each typed character shows as "*". On OK tekst becomes what was
    // typed and the result is true; on Cancel tekst is unchanged and the result is false.
    bool IndBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                 const QString& annullerTekst, QString& tekst, bool kodeord = false) {
        return indBoks(titel, prompt, okTekst, annullerTekst, tekst, kodeord);
    }

protected:
    virtual int besked(const QString& tekst, const QString& titel, unsigned flag) = 0;
    virtual bool messageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                              const QString& annullerTekst, const QIcon& billede, unsigned flag) = 0;
    // On true, tekst holds what was typed; on false it is left unchanged.
    virtual bool indBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                         const QString& annullerTekst, QString& tekst, bool kodeord) = 0;
};

// An answerer that notes every box it was shown, in order.
class NoterendeSvarer : public BeskedSvarer {
public:
    const std::vector<BeskedSpoergsmaal>& spurgt() const { return m_spurgt; }
    // The texts of the message boxes, in order.
    QStringList beskeder() const;
    // The texts of the message boxes and the large boxes, in order: what a driven path reports
    // afterwards.
    QStringList fortalt() const;
    void nulstil() { m_spurgt.clear(); }

protected:
    void noter(BeskedSpoergsmaal s) { m_spurgt.push_back(std::move(s)); }
    void noterBesked(const QString& tekst, const QString& titel, unsigned flag);
    void noterMessageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                           const QString& annullerTekst, const QIcon& billede = QIcon(), unsigned flag = 0);
    void noterIndBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                      const QString& annullerTekst, const QString& tekst, bool kodeord);

private:
    std::vector<BeskedSpoergsmaal> m_spurgt;
};

// The answerer of driven paths (imports, batch posting): nobody is asked, every box gets the answer
// the caller's policy gives, and the texts are kept for the caller to report afterwards.
class StilleSvarer : public NoterendeSvarer {
public:
    enum class Politik {
        Standardknap, // the default button: StandardSvar, the large box's default button (OK unless
                      // MB_DEFBUTTON2), OK with the preset text
        SomEsc,       // like Esc: AnnullerSvar, Cancel for the large box (OK when it has only OK),
                      // Cancel for the input box
    };
    explicit StilleSvarer(Politik politik) : m_politik(politik) {}

protected:
    int besked(const QString& tekst, const QString& titel, unsigned flag) override;
    bool messageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                      const QString& annullerTekst, const QIcon& billede, unsigned flag) override;
    bool indBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                 const QString& annullerTekst, QString& tekst, bool kodeord) override;

private:
    Politik m_politik;
};

// The answerer of a driven path that means to post, delete or convert: "Ja" to each Yes/No question
// whose text begins with one of those named, and OK to the large box (the warnings before such a
// step, whose default is "Nej"); the default button to every other box. Such a question has "Nej" as
// its default, so the path gives its "Ja" by name.
class JaTilSvarer : public StilleSvarer {
public:
    explicit JaTilSvarer(QStringList spoergsmaal)
        : StilleSvarer(Politik::Standardknap), m_spoergsmaal(std::move(spoergsmaal)) {}

protected:
    int besked(const QString& tekst, const QString& titel, unsigned flag) override;
    bool messageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                      const QString& annullerTekst, const QIcon& billede, unsigned flag) override;

private:
    QStringList m_spoergsmaal;
};

// A scripted answerer for tests: it notes every question and gives the queued answers in order;
// when the queue is empty it answers like Esc. Pass it to the routine under test, or install it for
// the windows (platform/gui/message_boxes.h).
class ScriptetSvarer : public NoterendeSvarer {
public:
    ScriptetSvarer() = default;
    ScriptetSvarer(const ScriptetSvarer&) = delete;
    ScriptetSvarer& operator=(const ScriptetSvarer&) = delete;

    // Queues the answer of the next message box (IDOK ...).
    void svar(int knap) { m_knapper.push_back(knap); }
    // Queues the answer of the next large box.
    void svarXL(bool ok) { m_xl.push_back(ok); }
    // Queues the answer of the next input box: the typed text, or std::nullopt for Cancel.
    void svarIndBoks(std::optional<QString> tekst) { m_indtastet.push_back(std::move(tekst)); }

protected:
    int besked(const QString& tekst, const QString& titel, unsigned flag) override;
    bool messageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                      const QString& annullerTekst, const QIcon& billede, unsigned flag) override;
    bool indBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                 const QString& annullerTekst, QString& tekst, bool kodeord) override;

private:
    std::deque<int> m_knapper;
    std::deque<bool> m_xl;
    std::deque<std::optional<QString>> m_indtastet;
};

} // namespace kvist
