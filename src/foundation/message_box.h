#pragma once

#include <QIcon>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

namespace kvist {

// The program talks to the user through three routines: VisBesked (the one message box for every
// error, warning, notice and question), ShowMessageBoxXL (a large scrollable box for long texts)
// and ShowIndBoks (asks for one line of text, also passwords). Engine code calls them directly; the
// windows that answer are installed by the program at start (platform/gui/message_boxes.h). Tests
// install a BeskedSvarer that answers without a person and records what was asked.

// Message-box flags: buttons, icon and default button, combined with "|".
enum BeskedFlag : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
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
enum BeskedSvar : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// What a box asked, as recorded by a test answerer.
struct BeskedSpoergsmaal {
    enum class Art { Besked, MessageBoxXL, IndBoks };
    Art art = Art::Besked;
    QString tekst;     // the message, or the prompt of an input box
    QString titel;     // the caption
    unsigned flag = 0; // VisBesked only
    QString okTekst, annullerTekst;
    QString forvalgtTekst; // the input box's preset text
    bool kodeord = false;  // the input box hides what is typed
};

// The default answer of a message box: the default button of its button set (OK, Yes; the second
// button with MB_DEFBUTTON2, the third with MB_DEFBUTTON3).
int StandardSvar(unsigned flags);
// The answer the Esc key gives: Cancel when the box has it, No for Yes/No, else OK.
int AnnullerSvar(unsigned flags);

// Whoever answers the boxes: the real dialogs, or a test's script.
class BeskedSvarer {
public:
    virtual ~BeskedSvarer() = default;
    virtual int besked(const QString& tekst, const QString& titel, unsigned flag) = 0;
    virtual bool messageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                              const QString& annullerTekst, const QIcon& billede) = 0;
    // On true, tekst holds what was typed; on false it is left unchanged.
    virtual bool indBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                         const QString& annullerTekst, QString& tekst, bool kodeord) = 0;
};

// Installs the answerer used by the three routines; nullptr restores the built-in fallback, which
// never blocks: it warns on the console and answers like Esc (Cancel, No or OK; false for the
// other two boxes). Gives the previous answerer. The caller keeps ownership.
BeskedSvarer* SaetBeskedSvarer(BeskedSvarer* svarer);
BeskedSvarer* BeskedSvarerNu();

// Shows the standard modal message box; gives IDOK, IDCANCEL, IDYES or IDNO.
int VisBesked(const QString& tekst, const QString& titel, unsigned flag);
// A large modal box with the text in a read-only scrolling field; an empty cancel caption gives
// the OK button only. True when closed with OK.
bool ShowMessageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                      const QString& annullerTekst, const QIcon& billede = QIcon());
// A small modal box that asks for one line of at most 255 characters, preset with tekst (all of it
// selected); with kodeord each typed character shows as "*". On OK tekst becomes what was typed
// and the result is true; on Cancel tekst is unchanged and the result is false.
bool ShowIndBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                 const QString& annullerTekst, QString& tekst, bool kodeord = false);

// A scripted answerer for tests: it records every question and gives the queued answers in
// order; when the queue is empty it answers like Esc. Installs itself for its lifetime.
class ScriptetSvarer : public BeskedSvarer {
public:
    ScriptetSvarer();
    ~ScriptetSvarer() override;
    ScriptetSvarer(const ScriptetSvarer&) = delete;
    ScriptetSvarer& operator=(const ScriptetSvarer&) = delete;

    // Queues the answer of the next VisBesked (IDOK ...).
    void svar(int knap) { m_knapper.push_back(knap); }
    // Queues the answer of the next ShowMessageBoxXL.
    void svarXL(bool ok) { m_xl.push_back(ok); }
    // Queues the answer of the next ShowIndBoks: the typed text, or std::nullopt for Cancel.
    void svarIndBoks(std::optional<QString> tekst) { m_indtastet.push_back(std::move(tekst)); }

    const std::vector<BeskedSpoergsmaal>& spurgt() const { return m_spurgt; }
    // The texts of the VisBesked calls, in order.
    QStringList beskeder() const;
    void nulstil() { m_spurgt.clear(); }

    int besked(const QString& tekst, const QString& titel, unsigned flag) override;
    bool messageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                      const QString& annullerTekst, const QIcon& billede) override;
    bool indBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                 const QString& annullerTekst, QString& tekst, bool kodeord) override;

private:
    BeskedSvarer* m_forrige = nullptr;
    std::deque<int> m_knapper;
    std::deque<bool> m_xl;
    std::deque<std::optional<QString>> m_indtastet;
    std::vector<BeskedSpoergsmaal> m_spurgt;
};

} // namespace kvist
