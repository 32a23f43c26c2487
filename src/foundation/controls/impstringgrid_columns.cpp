// The grid's column settings: each column and its title keep what was set on them and read the
// grid's values for the rest.
#include <QApplication>
#include <QPalette>

#include "foundation/controls/impstringgrid.h"

namespace kvist {

// ---------------------------------------------------------------------------------------------
// Column title and column

void TImpColumnTitle::setAlignment(TAlignment value) {
    // Only an own value is compared, never the default. Setting the value that already applies by
    // default still stores it, and from then on the title no longer follows the default.
    if (m_alignment && *m_alignment == value) return;
    m_alignment = value;
}

void TImpColumnTitle::setCaption(const QString& value) {
    if (m_caption && *m_caption == value) return;
    m_caption = value;
}

// An own colour wins, then the button colour of the grid's palette. The application's palette
// serves a title without a column or a column without a grid.
QColor TImpColumnTitle::Color() const {
    if (m_color) return *m_color;
    if (m_column && m_column->Grid()) return m_column->Grid()->palette().color(QPalette::Button);
    return QApplication::palette().color(QPalette::Button);
}

void TImpColumnTitle::setColor(const QColor& value) {
    if (m_color && *m_color == value) return;
    m_color = value;
}

// Without a font of its own the title asks its column, which in turn asks the grid. A font set on
// the column therefore shows in the title too.
QFont TImpColumnTitle::Font() const {
    if (m_font) return *m_font;
    return m_column ? m_column->Font() : QApplication::font();
}

void TImpColumnTitle::setFont(const QFont& value) {
    if (m_font && *m_font == value) return;
    m_font = value;
}

void TImpColumnTitle::RestoreDefaults() {
    m_alignment.reset();
    m_caption.reset();
    m_color.reset();
    m_font.reset();
}

void TImpColumnTitle::Assign(const TImpColumnTitle& other) {
    // Only values set in other are copied. Where other has none, this title keeps its own, so the
    // result equals other only if RestoreDefaults ran first.
    if (other.m_alignment) m_alignment = other.m_alignment;
    if (other.m_caption) m_caption = other.m_caption;
    if (other.m_color) m_color = other.m_color;
    if (other.m_font) m_font = other.m_font;
}

// The column owns its title and hands it a pointer back to itself, through which the title finds
// its default font and colour.
TImpColumn::TImpColumn(TImpStringgrid* grid)
    : m_grid(grid), m_title(std::make_unique<TImpColumnTitle>(this)) {}

void TImpColumn::setAlignment(TAlignment value) {
    if (m_alignment && *m_alignment == value) return;
    m_alignment = value;
}

QColor TImpColumn::Color() const {
    if (m_color) return *m_color;
    if (m_grid) return m_grid->palette().color(QPalette::Base);
    return QApplication::palette().color(QPalette::Base);
}

void TImpColumn::setColor(const QColor& value) {
    if (m_color && *m_color == value) return;
    m_color = value;
}

QFont TImpColumn::Font() const {
    if (m_font) return *m_font;
    return m_grid ? m_grid->font() : QApplication::font();
}

void TImpColumn::setFont(const QFont& value) {
    if (m_font && *m_font == value) return;
    m_font = value;
}

void TImpColumn::setImeMode(int value) {
    if (m_imeMode && *m_imeMode == value) return;
    m_imeMode = value;
}

void TImpColumn::setImeName(const QString& value) {
    if (m_imeName && *m_imeName == value) return;
    m_imeName = value;
}

void TImpColumn::setReadOnly(bool value) {
    if (m_readOnly && *m_readOnly == value) return;
    m_readOnly = value;
}

// The width is looked up at each call, so a column without its own follows a later change of the
// grid's default. Without a grid it is 64.
int TImpColumn::Width() const {
    if (m_width) return *m_width;
    return m_grid ? m_grid->DefaultColWidth() : 64;
}

void TImpColumn::setWidth(int value) {
    if (m_width && *m_width == value) return;
    m_width = value;
}

void TImpColumn::RestoreDefaults() {
    m_alignment.reset();
    m_color.reset();
    m_font.reset();
    m_imeMode.reset();
    m_imeName.reset();
    m_readOnly.reset();
    m_width.reset();
    // The title drops its own settings as well, so its font and colour come from this column and
    // the grid again.
    m_title->RestoreDefaults();
    m_pickList.clear();
    m_buttonStyle = TImpColumnButtonStyle::cbsNone;
}

void TImpColumn::Assign(const TImpColumn& other) {
    if (other.m_color) m_color = other.m_color;
    if (other.m_width) m_width = other.m_width;
    if (other.m_font) m_font = other.m_font;
    if (other.m_alignment) m_alignment = other.m_alignment;
    if (other.m_readOnly) m_readOnly = other.m_readOnly;
    if (other.m_imeMode) m_imeMode = other.m_imeMode;
    if (other.m_imeName) m_imeName = other.m_imeName;
    m_title->Assign(*other.m_title);
    // These three have no unset state and are copied regardless: an empty pick list in other
    // empties this one.
    m_dropDownRows = other.m_dropDownRows;
    m_buttonStyle = other.m_buttonStyle;
    m_pickList = other.m_pickList;
}

TImpColumn& TImpGridColumns::Add() {
    // Each column is a separate heap object, so the returned reference stays valid when more
    // columns are added, until that column is removed.
    m_items.push_back(std::make_unique<TImpColumn>(m_grid));
    return *m_items.back();
}

void TImpGridColumns::RemoveLast() {
    // Does nothing on an empty list. Otherwise the column is destroyed together with its title,
    // and references to either must not be used afterwards.
    if (!m_items.empty()) m_items.pop_back();
}

} // namespace kvist
