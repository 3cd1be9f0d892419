/*
 * Keeps report factories in insertion order, with a case-folded index into the parallel name and
 * factory lists. Adding an existing name swaps only its factory, keeping the first spelling and
 * position.
 */
#include "reports/engine/ReportRegistry.h"

void ReportRegistry::add(const QString &name, ReportFactory factory)
{
    const QString key = name.toCaseFolded();
    const auto it = m_index.constFind(key);
    if (it != m_index.constEnd()) {
        m_factories[*it] = std::move(factory);
        return;
    }
    m_index.insert(key, int(m_names.size()));
    m_names.append(name);
    m_factories.append(std::move(factory));
}

const ReportFactory *ReportRegistry::find(const QString &name) const
{
    const auto it = m_index.constFind(name.toCaseFolded());
    return it == m_index.constEnd() ? nullptr : &m_factories.at(*it);
}

QStringList ReportRegistry::names() const
{
    return m_names;
}
