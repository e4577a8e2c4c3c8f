#pragma once

#include <QString>
#include <QStringList>

// The folder where the files linked to a new manual line wait until the line is stored: the
// user's own, below LinkFiles::cacheRoot(), one for each new line, so neither another user nor
// another line of this one sees them. It is removed with everything in it when it is made anew
// and when this object goes (the editor closes).
class LinkCache
{
public:
    LinkCache() = default;
    ~LinkCache();
    LinkCache(const LinkCache&) = delete;
    LinkCache& operator=(const LinkCache&) = delete;

    // The folder, made when there is none yet; empty when it cannot be made.
    QString folder();
    // Removes the folder and makes a new, empty one.
    void renew();
    void remove();
    // The cached copies, in the order they were dropped (their names begin with their key); the
    // side stores of their values are no copies.
    QStringList files() const;

private:
    QString m_folder;
};
