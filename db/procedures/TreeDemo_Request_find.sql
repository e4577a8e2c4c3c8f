-- Requests whose text begins with the text, as ID paths: country, customer, request.
CREATE PROCEDURE TreeDemo_Request_find @text AS
SELECT c.Country_Code, r.Customer_ID, r.Request_ID
FROM TreeDemo_Request r
JOIN TreeDemo_Customer c ON c.Customer_ID = r.Customer_ID
WHERE UPPER(r.Request_Text) LIKE UPPER(@text) || '%'
ORDER BY c.Country_Code, r.Customer_ID, r.Request_ID;
