#pragma once

#include <functional>

#include "platform/gui/page.h"

namespace kvist {

// What tells one of the pages still to come apart: its panel, names, rules, hint of "Ny", its view
// choices and keys.
struct TKommendeSideDef {
    const char* panel;  // the panel's object name ("panKartotek")
    QString (*navn)();  // the caption of its button, tab and window command
    QString (*titel)(); // the title bar's text
    // The page's share of the action rules, with its state as the page starts.
    void (*regler)(const TProgramTilstand& p, bool vist, TRegler& r);
    const char* nyTip = nullptr; // the hint of "Ny"; none keeps the hint the page before gave it
    bool findboks = false;       // the list pages have the find box
    // The settings value in "Kartotek" that remembers the details view, with its default; none for
    // a page without that choice.
    const char* detaljer = nullptr;
    bool detaljerStandard = false;
    // The object name of the list the details choice switches ("lwKartotek"); the choice works
    // once the page has that list.
    const char* liste = nullptr;
    std::vector<TSideGenvej> genveje;
};

// A page whose part of the program is still to come: its panel, title and info line are there, its
// actions are shown as the rules say and none of them has work to do, so none is enabled through
// it; it offers no key hints and its find box cannot search yet.
class TKommendeSide : public TSide {
    Q_OBJECT
public:
    TKommendeSide(TKommendeSideDef def, std::function<QString()> infolinje, QWidget* parent = nullptr);

    QString Navn() const override { return m_def.navn(); }
    QString Titel() const override { return m_def.titel(); }
    QString Infolinje() override { return m_infolinje ? m_infolinje() : QString(); }
    void Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const override;
    std::optional<QString> NyTip() const override;
    std::vector<TSideGenvej> Genveje() const override { return m_def.genveje; }
    std::optional<bool> Detaljevisning() const override;
    void GemDetaljevisning(bool detaljer) override;
    bool HarListevisning() const override;
    bool HarFindboks() const override { return m_def.findboks; }

private:
    TKommendeSideDef m_def;
    std::function<QString()> m_infolinje;
};

} // namespace kvist
