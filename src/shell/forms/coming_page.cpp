/*
 * Answers the window's questions about a page from its TKommendeSideDef, where a null member means
 * the page lacks that feature. The details choice is read from and written to the settings on each
 * call, with no copy kept here.
 */
#include "shell/forms/coming_page.h"

#include "platform/reg_ini.h"

namespace kvist {

namespace {
const QString kKartotek = QStringLiteral("Kartotek");
} // namespace

TKommendeSide::TKommendeSide(TKommendeSideDef def, std::function<QString()> infolinje, QWidget* parent)
    : TSide(parent), m_def(std::move(def)), m_infolinje(std::move(infolinje)) {
    setObjectName(QString::fromLatin1(m_def.panel));
}

void TKommendeSide::Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const {
    if (m_def.regler) m_def.regler(p, vist, r);
}

std::optional<QString> TKommendeSide::NyTip() const {
    // No value differs from an empty hint: it leaves the present one standing.
    if (!m_def.nyTip) return std::nullopt;
    return QString::fromUtf8(m_def.nyTip);
}

std::optional<bool> TKommendeSide::Detaljevisning() const {
    if (!m_def.detaljer) return std::nullopt;
    return RegIni().readBool(kKartotek, QString::fromLatin1(m_def.detaljer), m_def.detaljerStandard);
}

void TKommendeSide::GemDetaljevisning(bool detaljer) {
    if (m_def.detaljer) RegIni().writeBool(kKartotek, QString::fromLatin1(m_def.detaljer), detaljer);
}

bool TKommendeSide::HarListevisning() const {
    // The list is looked up at each call, so the choice starts working once a child with that name
    // exists.
    return m_def.detaljer && m_def.liste && findChild<QWidget*>(QString::fromLatin1(m_def.liste));
}

} // namespace kvist
