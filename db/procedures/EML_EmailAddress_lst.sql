-- The addresses of one type ('T', 'C', 'B' or 'F') of a mail, in their order.
CREATE PROCEDURE EML_EmailAddress_lst @EML_Code, @EAD_Type AS
SELECT EAD_Name
FROM EML_Address
WHERE EML_Code = @EML_Code AND EAD_Type = @EAD_Type
ORDER BY EAD_Order;
