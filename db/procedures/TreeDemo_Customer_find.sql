-- Customers whose name begins with the text, as ID paths: country, customer.
CREATE PROCEDURE TreeDemo_Customer_find @text AS
SELECT Country_Code, Customer_ID
FROM TreeDemo_Customer
WHERE UPPER(Customer_Name) LIKE UPPER(@text) || '%'
ORDER BY Country_Code, Customer_Name;
