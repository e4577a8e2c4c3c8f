#pragma once

#include <QString>
#include <optional>

// Named text values a file carries beside its content, for files whose facts must travel with
// them (the cached copies of linked files). They are user extended attributes of the file
// ("user." + the name, the value as UTF-8); where the volume refuses those, or has no room left
// for a value, the values go to a hidden side store beside the file (".<file name>.streams",
// readable by its owner only). A value read is the attribute when there is one, else the side
// store's. Removing the file with remove() takes both along.
class FileStreams
{
public:
    // True when files at the path (a file, or a folder for the files in it) can carry values:
    // the volume takes user attributes, or the folder takes a side store.
    static bool canKeep(const QString& path);
    // False when the file does not exist or the value cannot be kept.
    static bool write(const QString& path, const QString& name, const QString& value);
    // The value, or nothing when the file carries none of that name or does not exist; fileFound,
    // when given, says which.
    static std::optional<QString> read(const QString& path, const QString& name, bool* fileFound = nullptr);
    // Removes the file and its side store; true when the file is gone.
    static bool remove(const QString& path);
    static QString sideStorePath(const QString& path);

    // Test seam: while one lives, every volume refuses user attributes, as some do.
    class AttributesRefused
    {
    public:
        AttributesRefused();
        ~AttributesRefused();
        AttributesRefused(const AttributesRefused&) = delete;
        AttributesRefused& operator=(const AttributesRefused&) = delete;

    private:
        bool m_previous;
    };
};
