#pragma once

#include "clsLabViewer.h"

#include <QList>
#include <QMetaProperty>
#include <QVariantMap>

// Stands in for the class library's laboratory viewer: keeps the members it was given when its results
// were asked for, shows nothing and prints nothing.
class RecordingLabViewer : public components::clsLabViewer
{
public:
    using Members = QVariantMap;
    static QList<Members> &recorded()
    {
        static QList<Members> list;
        return list;
    }

    bool Show_Results() override
    {
        Members m;
        const QMetaObject *meta = metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            m.insert(QString::fromLatin1(meta->property(i).name()), meta->property(i).read(this));
        m.insert(QStringLiteral("sqlconnection"), QVariant::fromValue(static_cast<void *>(sqlconnection)));
        recorded().append(m);
        return false;
    }
};
