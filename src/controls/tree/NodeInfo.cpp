/*
 * Keeps one node's row as an array of values and reaches the ID, text and image numbers through
 * index fields. SetNodeDataSize has to run first, since reading or writing raises an error until
 * then, and running it again discards the earlier values. DirectImages decides how the image
 * accessors treat their index fields, so it must be settled before they are used.
 */
#include "controls/tree/NodeInfo.h"

#include "controls/tree/TreeValues.h"
#include "platform/error/KelError.h"

#include <algorithm>

namespace {

[[noreturn]] void noArray()
{
    throw KelError::runtime(KelErrors::SubscriptOutOfRange, QStringLiteral("NodeInfo"));
}

} // namespace

Value NodeInfo::GetData(int li_Index) const
{
    if (!m_hasData)
        noArray();
    if (li_Index < 0 || li_Index >= int(m_data.size()))
        return Value();
    return m_data[size_t(li_Index)];
}

void NodeInfo::SetData(int li_Index, const Value& lv_Value)
{
    if (!m_hasData)
        noArray();
    if (li_Index < 0 || li_Index >= int(m_data.size()))
        return;
    m_data[size_t(li_Index)] = lv_Value;
}

void NodeInfo::CopyDataDef(const NodeInfo* lo_NodeInfo)
{
    if (!lo_NodeInfo)
        return;
    LoadType = lo_NodeInfo->LoadType;
    IDIndex = lo_NodeInfo->IDIndex;
    ParentIDIndex = lo_NodeInfo->ParentIDIndex;
    TextIndex = lo_NodeInfo->TextIndex;
    DirectImages = lo_NodeInfo->DirectImages;
    ImageIndex = lo_NodeInfo->ImageIndex;
    SelectedImageIndex = lo_NodeInfo->SelectedImageIndex;
    SortIndex = lo_NodeInfo->SortIndex;
}

short NodeInfo::imageAt(short index, bool direct) const
{
    // With an index of 3, direct mode answers 3 itself; otherwise the answer is the number stored
    // in data element 3.
    if (direct)
        return index;
    return TreeValues::ShortValue(GetData(index), QStringLiteral("NodeInfo"));
}

short NodeInfo::ImageValue() const
{
    return imageAt(ImageIndex, DirectImages);
}

void NodeInfo::setImageValue(short value)
{
    if (DirectImages)
        ImageIndex = value;
    else
        SetData(ImageIndex, Value(int(value)));
}

short NodeInfo::SelectedImageValue() const
{
    return imageAt(SelectedImageIndex, DirectImages);
}

void NodeInfo::setSelectedImageValue(short value)
{
    if (DirectImages)
        SelectedImageIndex = value;
    else
        SetData(SelectedImageIndex, Value(int(value)));
}

QString NodeInfo::TextValue() const
{
    const QString text = GetData(TextIndex).toString();
    // The test also holds for an empty text, which therefore shows the stars. Only the space
    // character counts as blank.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); }))
        return QStringLiteral("****");
    return text;
}

void NodeInfo::SetNodeDataSize(int ll_NodeDataSize)
{
    // A size of 3 makes four elements, 0 to 3. A size of -1 or less makes an array with no
    // elements, which still counts as present, so reads give Empty instead of raising.
    m_data.assign(size_t(std::max(0, ll_NodeDataSize + 1)), Value());
    m_hasData = true;
}

int NodeInfo::Length() const
{
    return m_hasData ? int(m_data.size()) - 1 : -1;
}
